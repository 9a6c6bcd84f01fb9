#pragma once

#include <ambrel/ImportSession.h>

#include <QAbstractTableModel>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace ambrel::host {

// Records as a table: one column per field, one row per record, and the
// warnings of the run on the cells whose values they left empty (tinted,
// with the raw text and the reason as tooltip).
class RecordTable : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void reset(const std::vector<std::string>& columns,
               std::vector<std::vector<std::string>> records,
               const std::vector<ImportWarning>& warnings);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList columns_;
    std::vector<std::vector<std::string>> records_;
    // (row, column) -> the tooltip of its warnings
    std::map<std::pair<int, int>, QString> warnings_;
};

} // namespace ambrel::host
