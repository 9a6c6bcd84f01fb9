/*
 * Builds a tool window holding a count line, a read-only single-row table over a RecordTableModel,
 * a check box and a hidden list of unmatched lines. A refresh calls compute_ for a new preview,
 * hands it to the model, puts the scroll positions back, then redraws the counts and the list.
 * Change signals from watched models go through requestRefresh, which folds them into one queued
 * refresh and does nothing while the window is hidden. A click on a record row or an unmatched
 * line emits lineChosen with a source line counted from 0.
 */
#include "RecordPreviewWindow.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace ambrel {

namespace {

// Only exactly 1 takes the singular: 0 gives "0 records" and 2 gives "2 records".
QString counted(std::uint64_t n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

QString previewCounts(const import::RecordPreview& preview) {
    // An error replaces all three counts, so a failed run shows only its message.
    if (!preview.error.empty())
        return QStringLiteral("No records: %1").arg(QString::fromStdString(preview.error));
    return counted(preview.rows.size(), "record", "records") + QStringLiteral(", ") +
           counted(preview.unmatched.size(), "unmatched line", "unmatched lines") +
           QStringLiteral(", ") + counted(preview.warnings, "warning", "warnings");
}

RecordPreviewWindow::RecordPreviewWindow(QWidget* wizardWindow, Compute compute)
    : QWidget(wizardWindow, Qt::Window)
    , compute_(std::move(compute))
    , records_(new RecordTableModel(this))
    , count_(new QLabel(this))
    , table_(new QTableView(this))
    , showUnmatched_(new QCheckBox("Show unmatched lines", this))
    , unmatched_(new QListWidget(this)) {
    setObjectName("frmPreview");
    // It comes up beside the wizard window, which keeps the keyboard: the user
    // goes on editing and watches the records follow.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle("Preview");
    count_->setObjectName("Preview_lblCount");
    count_->setTextFormat(Qt::PlainText);
    table_->setObjectName("Preview_grdRecords");
    table_->setModel(records_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    showUnmatched_->setObjectName("Preview_chkUnmatched");
    unmatched_->setObjectName("Preview_lstUnmatched");
    unmatched_->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(count_);
    layout->addWidget(table_, 3);
    layout->addWidget(showUnmatched_);
    layout->addWidget(unmatched_, 1);
    resize(720, 420);

    // Rows with no known source line give -1 from rowLine, and then no signal is sent.
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const std::int64_t line = records_->rowLine(index.row());
        if (line >= 0)
            emit lineChosen(static_cast<int>(line));
    });
    connect(showUnmatched_, &QCheckBox::toggled, this, [this](bool on) {
        unmatched_->setVisible(on);
        // Each toggle refills the list; when unchecked, fillUnmatched only empties it.
        fillUnmatched();
    });
    // The item keeps its line counted from 0 under UserRole, as fillUnmatched stores it.
    connect(unmatched_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit lineChosen(item->data(Qt::UserRole).toInt()); });
}

void RecordPreviewWindow::open() {
    // Shown first, because refresh returns at once while the window is hidden.
    show();
    raise();
    refresh();
}

void RecordPreviewWindow::requestRefresh() {
    // A hidden window skips the work, since open() refreshes when it is shown; a second request
    // before the queued call runs is dropped.
    if (!isVisible() || refreshPending_)
        return;
    refreshPending_ = true;
    // Queued, so it runs after the current event; all the model signals one edit raises lead to a
    // single compute_ call.
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
}

void RecordPreviewWindow::refresh() {
    // The flag is cleared first, so a change arriving during compute_ can queue another refresh.
    refreshPending_ = false;
    if (!isVisible())
        return;
    // An edit keeps the part of the table the user was looking at in view.
    const int down = table_->verticalScrollBar()->value();
    const int across = table_->horizontalScrollBar()->value();
    // The model reset can move the scroll bars, so the values read beforehand are set again
    // afterwards.
    records_->setPreview(compute_());
    table_->verticalScrollBar()->setValue(down);
    table_->horizontalScrollBar()->setValue(across);
    showCounts();
    fillUnmatched();
}

void RecordPreviewWindow::watch(QAbstractItemModel* model) {
    auto changed = [this] { requestRefresh(); };
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
}

void RecordPreviewWindow::showCounts() {
    count_->setText(previewCounts(records_->preview()));
}

void RecordPreviewWindow::fillUnmatched() {
    unmatched_->clear();
    // With the option off the list stays empty and keeps no stale lines.
    if (!showUnmatched_->isChecked())
        return;
    for (const import::PreviewLine& line : records_->preview().unmatched) {
        // Numbered from 1, as the viewer labels its lines.
        auto* item = new QListWidgetItem(
            QStringLiteral("Line %1: %2").arg(line.line + 1).arg(QString::fromStdString(line.text)),
            unmatched_);
        item->setData(Qt::UserRole, static_cast<int>(line.line));
    }
}

} // namespace ambrel
