// Renders the demo host's Import ▸ Preview over a copy of the sample report
// whose first invoice date does not exist, and the summary of Run Import, to
// host-import-preview.png and host-import-summary.png:
//   host_import_screenshot SAMPLES_FOLDER OUTPUT_FOLDER

#include "apps/host/HostOptions.h"
#include "apps/host/HostWindow.h"

#include <ambrel/Ambrel.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iostream>

namespace {

// QPixmap::save picks the image format from the file suffix. Throwing makes main report the
// failure and exit with 1. The printed path lists each written image on stdout.
void save(QWidget& widget, const QString& file) {
    if (!widget.grab().save(file))
        throw std::runtime_error("cannot write " + file.toStdString());
    std::cout << file.toStdString() << '\n';
}

// The sample report with the first invoice date 02/11/2026 made 32/11/2026.
void copySamples(const QString& from, const QString& to) {
    // Only the sales-report pair is copied, into a fresh temporary folder, because only that model
    // is previewed and run.
    for (const char* name : {"sales-report.amm", "sales-report.txt"})
        QFile::copy(from + '/' + name, to + '/' + name);
    QFile report(to + "/sales-report.txt");
    report.open(QIODevice::ReadWrite);
    QByteArray text = report.readAll();
    // Only the first two characters of the first match, the day "02", are replaced, so the text
    // keeps its length. If the date is absent, the report is written back unchanged.
    const qsizetype at = text.indexOf("02/11/2026");
    if (at >= 0)
        text.replace(at, 2, "32");
    // The new text is exactly as long as the old one, so overwriting from the start needs no
    // truncation.
    report.seek(0);
    report.write(text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: host_import_screenshot SAMPLES_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    // The default is the offscreen platform, so no display is needed. A platform the caller set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString output = QDir(argv[2]).absolutePath();
    // The copied samples live in a temporary folder that is removed when main returns.
    QTemporaryDir folder;
    copySamples(QDir(argv[1]).absolutePath(), folder.path());
    try {
        ambrel::Ambrel designer;
        QString error;
        const auto options = ambrel::host::parseHostOptions(
            {QStringLiteral("ambrel-host"), QStringLiteral("--folder"), folder.path()}, error);
        ambrel::host::initializeDesigner(designer, *options);
        designer.LoadModel(ambrel::Variant::text(
            (folder.path() + "/sales-report.amm").toLocal8Bit().toStdString()));
        ambrel::host::HostWindow window(designer);
        window.show();
        window.findChild<QAction*>("actionImportPreview")->trigger();
        auto* preview = window.findChild<QDialog*>("ImportPreview");
        // The wait lets the preview dialog lay out and paint before it is grabbed.
        QTest::qWait(200);
        save(*preview, output + "/host-import-preview.png");

        // The summary box is modal, so a 50 ms timer polls for the active modal widget. The
        // answered flag makes the box be saved and accepted only once, even if the timer fires
        // again before it closes.
        bool answered = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || answered)
                return;
            answered = true;
            save(*box, output + "/host-import-summary.png");
            box->accept();
        });
        timer.start(50);
        window.findChild<QAction*>("actionRunImport")->trigger();
        // If no summary box appears within 30 s, main exits with 1. The usage error exits with 2.
        if (!QTest::qWaitFor([&] { return answered; }, 30000))
            throw std::runtime_error("Run Import showed no summary");
    } catch (const std::exception& e) {
        std::cerr << "host_import_screenshot: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
