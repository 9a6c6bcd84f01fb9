#include "QtFileDialog.h"

#include "Cp1252.h"

#include "services/FileMatch.h"

#include <QFileDialog>

namespace ambrel {

namespace {

QString qtPatterns(const QString& pattern) {
    QStringList patterns;
    for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return patterns.join(QLatin1Char(' '));
}

// "All Files (*.*)" with "*.*" shows as "All Files (*)": Qt filters by the
// patterns in the label's last parentheses, so they must be the converted ones.
QString nameFilter(const QString& label, const QString& pattern) {
    const QString converted = qtPatterns(pattern);
    const QString shownPattern = QLatin1Char('(') + pattern + QLatin1Char(')');
    if (label.endsWith(shownPattern))
        return label.chopped(shownPattern.size()) + QLatin1Char('(') + converted + QLatin1Char(')');
    return label + QStringLiteral(" (") + converted + QLatin1Char(')');
}

QFileDialog::FileMode fileMode(const FileDialogRequest& request) {
    if (request.kind == FileDialogKind::Save)
        return QFileDialog::AnyFile;
    if (request.options.allowMultiSelect)
        return QFileDialog::ExistingFiles;
    if (request.options.fileMustExist)
        return QFileDialog::ExistingFile;
    return QFileDialog::AnyFile;
}

} // namespace

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << nameFilter(parts[i], parts[i + 1]);
    return filters;
}

std::optional<std::vector<std::string>> showQtFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(nullptr, toQString(request.title));
    dialog.setObjectName(QStringLiteral("ambrelFileDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (request.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Saving over a file asks nothing, as the classic save dialog did here.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    dialog.setFileMode(fileMode(request));

    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex - 1;
        dialog.selectNameFilter(filters.value(index >= 0 && index < filters.size() ? index : 0));
    }
    if (request.initialFolder)
        dialog.setDirectory(toQString(NativePath(*request.initialFolder)));
    if (!request.fileName.empty())
        dialog.selectFile(toQString(NativePath(request.fileName)));

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles())
        chosen.push_back(fromQString(file));
    if (chosen.empty())
        return std::nullopt;
    return chosen;
}

} // namespace ambrel
