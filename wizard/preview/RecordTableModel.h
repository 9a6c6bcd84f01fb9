#pragma once

#include "import/PreviewRun.h"

#include <QAbstractTableModel>

#include <cstdint>

namespace ambrel {

// The records of a preview run as a read-only table: one column per field
// under the field's name, one row per record. A cell whose value did not
// convert is tinted and tells, in its tool tip, the text taken and why.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QColor WarningColour;

    using QAbstractTableModel::QAbstractTableModel;

    void setPreview(import::RecordPreview preview);
    const import::RecordPreview& preview() const { return preview_; }
    // The source line (from 0) that made the record of row, or -1.
    std::int64_t rowLine(int row) const;
    // The warning on a cell, or nullptr.
    const import::CellWarning* warningAt(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    import::RecordPreview preview_;
};

} // namespace ambrel
