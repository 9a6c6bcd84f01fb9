#include "PreviewModel.h"

#include "platform/qt/Cp1252.h"

namespace ambrel {

namespace {
constexpr Qt::Alignment CellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

void PreviewModel::setTable(PreviewTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

const std::string& PreviewModel::cellText(int row, int col) const {
    static const std::string empty;
    if (row < 0 || row >= rowCount() || col < 0)
        return empty;
    const auto& cells = table_.rows[static_cast<std::size_t>(row)];
    return col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)] : empty;
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount;
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return toQString(cellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(CellAlignment);
    return {};
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return QStringLiteral("Field No: %1").arg(section + 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(CellAlignment);
    return {};
}

} // namespace ambrel
