#pragma once

#include "PreviewTable.h"

#include <QAbstractTableModel>

namespace ambrel {

// The preview grid's content: the split source lines, read-only and
// left-aligned, with the column captions "Field No: 1", "Field No: 2", ...
// Cells become QStrings only when the view asks for them.
class PreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the first lineCount lines of buf split by the delimiter and
    // qualifier characters; the storage of the last split is reused.
    void splitLines(AmBuf& buf, std::int32_t lineCount, const std::string& delimiter,
                    const std::string& qualifier);
    // The text of a cell; empty beyond the values of its line.
    std::string_view cellText(int row, int col) const { return table_.cell(row, col); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    PreviewTable table_;
};

} // namespace ambrel
