#pragma once

#include "RecordTableModel.h"

#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QCheckBox;
class QLabel;
class QListWidget;
class QTableView;

namespace ambrel {

// The modeless "Preview" window of a wizard window: the records the working
// model makes of the wizard's source lines, a count line, and on request the
// lines no marker matched. It asks its wizard window for a fresh preview
// whenever something it watches changes, while it is shown.
class RecordPreviewWindow : public QWidget {
    Q_OBJECT
public:
    using Compute = std::function<import::RecordPreview()>;

    RecordPreviewWindow(QWidget* wizardWindow, Compute compute);

    // Shows the window in front with the current records; the wizard window stays active.
    void open();
    // Recomputes once the current event is handled; changes in between share one run.
    void requestRefresh();
    void refresh();
    // Every change of the model's cells or rows asks for a refresh.
    void watch(QAbstractItemModel* model);

    const RecordTableModel& records() const { return *records_; }
    QTableView* table() const { return table_; }
    QLabel* countLine() const { return count_; }
    QCheckBox* unmatchedOption() const { return showUnmatched_; }
    QListWidget* unmatchedList() const { return unmatched_; }

signals:
    // The user picked a record or an unmatched line: the source line, from 0.
    void lineChosen(int line);

private:
    void showCounts();
    void fillUnmatched();

    Compute compute_;
    bool refreshPending_ = false;
    RecordTableModel* records_;
    QLabel* count_;
    QTableView* table_;
    QCheckBox* showUnmatched_;
    QListWidget* unmatched_;
};

// The count line: "12 records, 3 unmatched lines, 1 warning".
QString previewCounts(const import::RecordPreview& preview);

} // namespace ambrel
