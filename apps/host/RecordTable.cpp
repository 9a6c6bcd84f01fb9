/*
 * A table model over preview records. reset swaps in the column names, the records and a map of
 * warning tooltips keyed by row and column, between beginResetModel and endResetModel so that
 * attached views reload. data answers with the cell text, the joined tooltip of a cell's warnings
 * and a highlight color for warned cells. headerData gives the column names and 1-based row
 * numbers.
 */
#include "RecordTable.h"

#include <QBrush>
#include <QColor>

namespace ambrel::host {

namespace {

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString warningTip(const ImportWarning& warning) {
    return QStringLiteral("\"%1\": %2").arg(utf8(warning.text), utf8(warning.message));
}

} // namespace

void RecordTable::reset(const std::vector<std::string>& columns,
                        std::vector<std::vector<std::string>> records,
                        const std::vector<ImportWarning>& warnings) {
    beginResetModel();
    columns_.clear();
    for (const std::string& column : columns)
        columns_ << utf8(column);
    records_ = std::move(records);
    warnings_.clear();
    for (const ImportWarning& warning : warnings) {
        // Record numbers are 1-based. Record 0, a record past the last row and a negative column
        // have no cell and are skipped.
        if (warning.record == 0 || warning.record > records_.size() || warning.column < 0)
            continue;
        QString& tip = warnings_[{static_cast<int>(warning.record - 1), warning.column}];
        // Several warnings on one cell share a tip, one per line: two warnings on record 3, column
        // 1 both land under row 2, column 1.
        if (!tip.isEmpty())
            tip += QLatin1Char('\n');
        tip += warningTip(warning);
    }
    endResetModel();
}

int RecordTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int RecordTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const auto warning = warnings_.find({index.row(), index.column()});
    switch (role) {
    case Qt::DisplayRole: {
        const auto& record = records_[static_cast<std::size_t>(index.row())];
        const auto column = static_cast<std::size_t>(index.column());
        // A record shorter than the column list shows empty cells past its end.
        return column < record.size() ? utf8(record[column]) : QString();
    }
    case Qt::ToolTipRole:
        // Escaped, so the source's text shows as it is even where it looks like markup.
        if (warning == warnings_.end())
            return {};
        return QStringLiteral("<p style='white-space:pre'>%1</p>")
            .arg(warning->second.toHtmlEscaped());
    case Qt::BackgroundRole:
        return warning != warnings_.end() ? QVariant(QBrush(QColor(255, 205, 160))) : QVariant();
    default:
        return {};
    }
}

QVariant RecordTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1, as records are.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < columns_.size() ? QVariant(columns_[section]) : QVariant();
}

} // namespace ambrel::host
