#include "QtFileDialog.h"

#include "Cp1252.h"

#include "services/FileMatch.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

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

// Asks before a save replaces a file, in the words of Qt's own dialog.
bool mayReplace(QWidget* parent, const QFileInfo& file) {
    return QMessageBox::warning(parent, parent->windowTitle(),
                                QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                    .arg(file.fileName()),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

// Qt's file dialog reads a typed name with double quotes as a list of the
// quoted names, which is right only where several files may be chosen. The
// single-file dialogs take the name exactly as typed.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The name typed with quotes, when the dialog was accepted with one.
    const QString& typedName() const { return typedName_; }

    void accept() override {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (fileMode() == ExistingFiles || !edit || !edit->text().contains(QLatin1Char('"'))) {
            QFileDialog::accept();
            return;
        }
        const QFileInfo file(directory().absoluteFilePath(edit->text()));
        if (file.isDir()) {
            setDirectory(file.absoluteFilePath());
            edit->clear();
            return;
        }
        if (fileMode() == ExistingFile && !file.exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nFile not found.\nPlease verify the correct file name "
                                    "was given.")
                                     .arg(file.fileName()));
            return;
        }
        if (acceptMode() == AcceptSave && file.exists() && !testOption(DontConfirmOverwrite) &&
            !mayReplace(this, file))
            return;
        typedName_ = file.absoluteFilePath();
        QDialog::accept();
    }

private:
    QString typedName_;
};

} // namespace

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << nameFilter(parts[i], parts[i + 1]);
    return filters;
}

std::optional<std::vector<std::string>> showQtFileDialog(const FileDialogRequest& request) {
    FileDialog dialog(nullptr, toQString(request.title));
    dialog.setObjectName(QStringLiteral("ambrelFileDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Saving over an existing file asks first.
    if (request.kind == FileDialogKind::Save)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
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
    if (!dialog.typedName().isEmpty())
        return std::vector<std::string>{fromQString(dialog.typedName())};
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles())
        chosen.push_back(fromQString(file));
    if (chosen.empty())
        return std::nullopt;
    return chosen;
}

} // namespace ambrel
