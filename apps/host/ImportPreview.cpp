/*
 * Fills the preview dialog. load opens a fresh ImportSession on the designer, reads at most
 * MaxRecords records and keeps only the warnings that belong to them. It then hands columns,
 * records and warnings to the RecordTable in one reset.
 */
#include "ImportPreview.h"

#include "RecordTable.h"

#include <ambrel/ImportSession.h>

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace ambrel::host {

namespace {

QString counted(std::size_t n, const char* one, const char* many) {
    // Picks the word by n: 1 gives "1 record", while 0 and 2 give "0 records" and "2 records".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

ImportPreview::ImportPreview(QWidget* parent)
    : QDialog(parent)
    , table_(new RecordTable(this))
    , view_(new QTableView)
    , count_(new QLabel) {
    setObjectName(QStringLiteral("ImportPreview"));
    setWindowTitle(tr("Import Preview"));
    view_->setObjectName(QStringLiteral("previewTable"));
    view_->setModel(table_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    count_->setObjectName(QStringLiteral("lblPreviewCount"));
    count_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(count_);
    resize(900, 500);
}

void ImportPreview::load(const Ambrel& designer) {
    ImportSession session(designer);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> values;
    bool more = true;
    // more stays true when the limit stops the loop, because readRecord is then not called; it
    // turns false only when the source runs out.
    while (records.size() < static_cast<std::size_t>(MaxRecords) &&
           (more = session.readRecord(values)))
        records.push_back(values);
    // The run reads ahead of the records taken: only the warnings of those count.
    std::vector<ImportWarning> warnings;
    for (ImportWarning& warning : session.warnings()) {
        // A warning is kept if its record was taken, and one with record 0 only once the whole
        // source was read. With 1000 records taken, a warning on record 1001 is dropped.
        if (warning.record <= records.size() && (warning.record > 0 || !more))
            warnings.push_back(std::move(warning));
    }
    const std::size_t shown = records.size();
    table_->reset(session.columns(), std::move(records), warnings);
    view_->resizeColumnsToContents();
    const QString counts = counted(shown, "record", "records") + QStringLiteral(", ") +
                           counted(warnings.size(), "warning", "warnings");
    // "The first" marks a table cut at the limit, e.g. "The first 1000 records, 3 warnings".
    count_->setText(more ? tr("The first ") + counts : counts);
}

} // namespace ambrel::host
