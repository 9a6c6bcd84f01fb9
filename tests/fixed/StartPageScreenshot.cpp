// Renders the start page of the fixed wizard window on a sample report to
// start-page.png, at the size of the other page screenshots:
//   fixed_start_screenshot SAMPLE_REPORT OUTPUT_FOLDER

#include "platform/testing/ScriptedPlatform.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/fixed/frmNewF30.h"

#include <QApplication>
#include <QTest>

#include <iostream>

int main(int argc, char** argv) {
    using namespace ambrel;
    // Exit code 2 marks a usage error, and 1 marks a failure to show or save the window.
    if (argc != 3) {
        std::cerr << "usage: fixed_start_screenshot SAMPLE_REPORT OUTPUT_FOLDER\n";
        return 2;
    }
    // A Qt platform chosen by the caller is kept; otherwise the offscreen one lets this run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::ScriptedPlatform platform;
    testing::ScopedPlatform installed(platform);
    AmModelNew controller(platform);
    controller.buf().FileOpen(argv[1], AmModelNew::LineWindow, 0);
    const std::int32_t last = controller.buf().LastLineNo();
    // A negative last line number falls back to LineWindow. Otherwise the count is one more than
    // the last number, so 41 gives 42.
    controller.FileLineCount = last < 0 ? AmModelNew::LineWindow : last + 1;

    frmNewF30 window;
    window.setController(&controller);
    window.PrepareStart();
    window.setWindowState(Qt::WindowNoState);
    // The size is fixed so the image matches the other page screenshots.
    window.resize(1100, 760);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    // Pending events are handled here so that layout and painting finish before the grab.
    QApplication::processEvents();
    const QString file = QString::fromLocal8Bit(argv[2]) + "/start-page.png";
    if (!window.grab().save(file)) {
        std::cerr << "cannot write " << file.toStdString() << '\n';
        return 1;
    }
    return 0;
}
