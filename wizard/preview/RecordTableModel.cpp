/*
 * Holds one RecordPreview and shows it as a flat table; setPreview swaps the preview in under a
 * model reset so attached views rebuild. Row and column counts come from the preview's rows and
 * column names. data answers the text, a warning tint and an escaped rich-text tool tip, finding a
 * cell's warning by binary search. rowLine maps a table row to its source line.
 */
#include "RecordTableModel.h"

#include <QColor>

#include <algorithm>

namespace ambrel {

const QColor RecordTableModel::WarningColour(255, 200, 190);

void RecordTableModel::setPreview(import::RecordPreview preview) {
    beginResetModel();
    preview_ = std::move(preview);
    endResetModel();
}

std::int64_t RecordTableModel::rowLine(int row) const {
    // A negative row, or one past the end of rowLines, answers -1.
    if (row < 0 || static_cast<std::size_t>(row) >= preview_.rowLines.size())
        return -1;
    return preview_.rowLines[static_cast<std::size_t>(row)];
}

const import::CellWarning* RecordTableModel::warningAt(int row, int column) const {
    const auto& warnings = preview_.cellWarnings;
    const auto key =
        std::make_pair(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
    // The search needs cellWarnings sorted by (row, column). With warnings at (0,2) and (1,0), the
    // key (1,0) lands on the second warning; the key (0,3) also lands there, fails the exact check
    // and gives nullptr.
    const auto at = std::lower_bound(warnings.begin(), warnings.end(), key,
                                     [](const import::CellWarning& w, const auto& k) {
                                         return std::make_pair(w.row, w.column) < k;
                                     });
    if (at == warnings.end() || at->row != key.first || at->column != key.second)
        return nullptr;
    return &*at;
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(preview_.rows.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(preview_.columns.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(preview_.rows[static_cast<std::size_t>(index.row())]
                                                   [static_cast<std::size_t>(index.column())]);
    case Qt::BackgroundRole:
        if (warningAt(index.row(), index.column()))
            return WarningColour;
        return {};
    case Qt::ToolTipRole:
        if (const import::CellWarning* w = warningAt(index.row(), index.column())) {
            // Escaped, so that the text taken shows as typed even when it looks like markup.
            const QString text =
                QStringLiteral("Text: \"%1\"\n%2")
                    .arg(QString::fromStdString(w->text), QString::fromStdString(w->message));
            // Escaping comes first so typed text cannot act as markup; only the added <br> breaks
            // lines, and <qt> makes the tip render as rich text.
            return QStringLiteral("<qt>%1</qt>")
                .arg(text.toHtmlEscaped().replace('\n', QStringLiteral("<br>")));
        }
        return {};
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || static_cast<std::size_t>(section) >= preview_.columns.size())
        return {};
    return QString::fromStdString(preview_.columns[static_cast<std::size_t>(section)]);
}

} // namespace ambrel
