#pragma once

#include <ambrel/ImportSession.h>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>
#include <thread>

class QAction;
class QMainWindow;
class QProgressDialog;

namespace ambrel {
class Ambrel;
}

namespace ambrel::host {

class ImportPreview;

// The host's Import menu: Preview shows the first records of the current
// model; Run Import loads the model's destination on a worker thread behind
// a progress dialog (bytes, rate, Cancel), then shows the summary with the
// log file a click away. The designer is used on the interface thread only.
class ImportMenu : public QObject {
    Q_OBJECT

public:
    ImportMenu(Ambrel& designer, QMainWindow& window);
    // A run still going is cancelled and waited for.
    ~ImportMenu() override;

signals:
    // What the last command did, for the host's status line.
    void statusChanged(const QString& text);

private:
    void showPreview();
    void runImport();
    void showProgress(const ImportProgress& progress);
    void runEnded(const ImportSummary* summary, const QString& failure);
    void showSummary(const QString& text, const std::string& logFile, bool failed);
    void failed(const QString& command, const QString& text);

    Ambrel& designer_;
    QMainWindow& window_;
    QAction* previewAction_;
    QAction* runAction_;
    QPointer<ImportPreview> preview_;
    std::unique_ptr<ImportSession> session_;
    std::thread worker_;
    QPointer<QProgressDialog> progress_;
    QElapsedTimer clock_;
};

} // namespace ambrel::host
