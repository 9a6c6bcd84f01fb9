/*
 * Serves a PreviewTable to Qt views as a read-only table model. splitLines refills the table
 * inside a model reset, and the data and header calls read cells and captions on demand,
 * left-aligned.
 */
#include "PreviewModel.h"

#include "platform/qt/Cp1252.h"

namespace ambrel {

namespace {
constexpr Qt::Alignment CellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

void PreviewModel::splitLines(AmBuf& buf, std::int32_t lineCount, const std::string& delimiter,
                              const std::string& qualifier) {
    // The reset brackets the refill, so attached views drop their old indexes and read the row and
    // column counts again.
    beginResetModel();
    SplitPreviewLines(buf, lineCount, delimiter, qualifier, table_);
    endResetModel();
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invalid root index has rows, and any valid parent has none.
    return parent.isValid() ? 0 : table_.rowCount();
}

int PreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return toQString(std::string(cellText(index.row(), index.column())));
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
