#pragma once

#include <QDialog>

class QLabel;
class QTableView;

namespace ambrel {
class Ambrel;
}

namespace ambrel::host {

class RecordTable;

// The first records the current model extracts from its whole source, with
// the warnings marked on their cells and a count line. Modeless; shown again
// with fresh records by each Preview.
class ImportPreview : public QDialog {
public:
    static constexpr int MaxRecords = 1000;

    explicit ImportPreview(QWidget* parent = nullptr);

    // Reads the records; throws AmError when the model or its sources cannot
    // be read, leaving the table as it was.
    void load(const Ambrel& designer);

private:
    RecordTable* table_;
    QTableView* view_;
    QLabel* count_;
};

} // namespace ambrel::host
