/*
 * Adds an Import menu to the host window. Preview fills a reused ImportPreview dialog from the
 * designer. Run Import builds an ImportSession, runs it on a worker thread and shows a progress
 * dialog. The worker touches no widget: it posts progress and the end of the run as queued calls,
 * so showProgress and runEnded run on the interface thread. session_, worker_ and progress_ live
 * from runImport until runEnded joins the thread and resets them.
 */
#include "ImportMenu.h"

#include "ImportPreview.h"

#include <ambrel/Ambrel.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <chrono>

namespace ambrel::host {

namespace {

// The progress bar's range is 0 to 1000, so each step is a tenth of a percent of the bytes.
constexpr int ProgressSteps = 1000;
// Progress reaches the interface at most this often.
constexpr auto ProgressInterval = std::chrono::milliseconds(100);

QString megabytes(std::uint64_t bytes) {
    // Decimal megabytes with one digit: 12345678 bytes show as 12.3.
    return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1);
}

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The menu is parented to the window and so is deleted with it; the designer and the window must
// outlive it.
ImportMenu::ImportMenu(Ambrel& designer, QMainWindow& window)
    : QObject(&window)
    , designer_(designer)
    , window_(window) {
    QMenu* menu = window.menuBar()->addMenu(tr("&Import"));
    menu->setObjectName(QStringLiteral("menuImport"));
    previewAction_ = menu->addAction(tr("&Preview"), this, &ImportMenu::showPreview);
    previewAction_->setObjectName(QStringLiteral("actionImportPreview"));
    runAction_ = menu->addAction(tr("&Run Import"), this, &ImportMenu::runImport);
    runAction_->setObjectName(QStringLiteral("actionRunImport"));
}

ImportMenu::~ImportMenu() {
    // Cancel first, then join: the worker holds a bare pointer to the session and a pointer to
    // this object, so it has to end before either goes.
    if (session_)
        session_->cancel();
    if (worker_.joinable())
        worker_.join();
}

void ImportMenu::failed(const QString& command, const QString& text) {
    emit statusChanged(command + tr(" failed: ") + text);
    QMessageBox box(QMessageBox::Warning, window_.windowTitle(), text, QMessageBox::Ok, &window_);
    box.setObjectName(QStringLiteral("ImportFailure"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ImportMenu::showPreview() {
    if (!preview_)
        preview_ = new ImportPreview(&window_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        preview_->load(designer_);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        failed(tr("Preview"), QString::fromUtf8(e.what()));
        return;
    }
    preview_->show();
    preview_->raise();
    emit statusChanged(tr("Preview"));
}

void ImportMenu::runImport() {
    if (session_)
        return;
    try {
        session_ = std::make_unique<ImportSession>(designer_);
    } catch (const std::exception& e) {
        failed(tr("Run Import"), QString::fromUtf8(e.what()));
        return;
    }
    runAction_->setEnabled(false);
    // Window-modal, with no minimum duration and neither auto-close nor auto-reset, so the dialog
    // stays up at its end value until runEnded removes it.
    progress_ = new QProgressDialog(tr("Starting..."), tr("Cancel"), 0, ProgressSteps, &window_);
    progress_->setObjectName(QStringLiteral("ImportProgress"));
    progress_->setWindowTitle(tr("Run Import"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    // Cancel only asks; the run ends on its own, rolled back, and reports.
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        if (session_)
            session_->cancel();
        progress_->setLabelText(tr("Cancelling..."));
    });
    progress_->show();
    clock_.start();

    // The thread gets the bare session pointer, not session_, so it reads no member that the
    // interface thread changes.
    worker_ = std::thread([this, session = session_.get()] {
        auto last = std::chrono::steady_clock::time_point{};
        auto onProgress = [&](const ImportProgress& p) {
            const auto now = std::chrono::steady_clock::now();
            // An update is dropped when the last one went out less than 100 ms ago. The one where
            // bytes done reach the total is always sent, so the bar gets to its end.
            if (now - last < ProgressInterval && p.bytesDone < p.bytesTotal)
                return;
            last = now;
            // Queued on this object, which lives on the interface thread; p is copied into the
            // call.
            QMetaObject::invokeMethod(
                this, [this, p] { showProgress(p); }, Qt::QueuedConnection);
        };
        try {
            const ImportSummary summary = session->runToDestination(onProgress);
            // The summary is copied into the queued call, and runEnded gets a pointer to that
            // copy, valid only for the call.
            QMetaObject::invokeMethod(
                this, [this, summary] { runEnded(&summary, {}); }, Qt::QueuedConnection);
        } catch (const std::exception& e) {
            const QString failure = QString::fromUtf8(e.what());
            QMetaObject::invokeMethod(
                this, [this, failure] { runEnded(nullptr, failure); }, Qt::QueuedConnection);
        }
    });
}

void ImportMenu::showProgress(const ImportProgress& progress) {
    if (!progress_ || progress_->wasCanceled())
        return;
    // Elapsed time is at least 1 ms, so the rate never divides by zero: 50 MB done after 2000 ms
    // shows 25.0 MB/s.
    const double seconds = std::max(clock_.elapsed(), qint64{1}) / 1000.0;
    const double rate = static_cast<double>(progress.bytesDone) / seconds;
    progress_->setLabelText(tr("%1 of %2 MB, %3 MB/s")
                                .arg(megabytes(progress.bytesDone), megabytes(progress.bytesTotal),
                                     QString::number(rate / 1e6, 'f', 1)));
    // With a zero total the bar stays where it is; otherwise 30 MB of 120 MB sets it to 250 of
    // 1000.
    if (progress.bytesTotal > 0)
        progress_->setValue(
            static_cast<int>(progress.bytesDone * ProgressSteps / progress.bytesTotal));
}

void ImportMenu::runEnded(const ImportSummary* summary, const QString& failure) {
    // The worker has already posted its last call, so the join only waits for the thread to
    // return. After that the session can go and Run Import is enabled again.
    worker_.join();
    session_.reset();
    if (progress_)
        progress_->deleteLater();
    runAction_->setEnabled(true);
    // A failed run has no summary and so no log file, and its box gets no Show Log button.
    const std::string logFile = summary ? summary->logFile : std::string();
    if (!summary) {
        emit statusChanged(tr("Run Import failed: ") + failure);
        showSummary(failure + tr("\nThe destination is as it was before the run."), logFile, true);
        return;
    }
    QString text = tr("%1 rows written to %2.\n\nFiles %3, lines %4, records %5, unmatched "
                      "lines %6, warnings %7.")
                       .arg(summary->rowsWritten)
                       .arg(utf8(summary->destination))
                       .arg(summary->files)
                       .arg(summary->lines)
                       .arg(summary->records)
                       .arg(summary->unmatchedLines)
                       .arg(summary->warnings);
    for (const std::string& note : summary->notes)
        text += QStringLiteral("\n\n") + utf8(note);
    emit statusChanged(tr("Run Import: %1 rows").arg(summary->rowsWritten));
    showSummary(text, logFile, false);
}

void ImportMenu::showSummary(const QString& text, const std::string& logFile, bool failed) {
    QMessageBox box(failed ? QMessageBox::Warning : QMessageBox::Information, tr("Run Import"),
                    text, QMessageBox::Ok, &window_);
    box.setObjectName(QStringLiteral("ImportSummary"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* showLog = nullptr;
    if (!logFile.empty()) {
        showLog = box.addButton(tr("Show &Log"), QMessageBox::ActionRole);
        showLog->setObjectName(QStringLiteral("cmdShowLog"));
    }
    box.exec();
    // The component's own text viewer shows the log, modeless.
    if (showLog && box.clickedButton() == showLog)
        designer_.SysCmd(Variant::text("ViewTextFile"), Variant::text(logFile));
}

} // namespace ambrel::host
