// Renders the delimited page after Apply, with the field names taken from the
// first line of a small order file, to delimited-page.png:
//   delimited_screenshot OUTPUT_FOLDER

#include "tests/wizard/grid/GridTestSupport.h"

#include "platform/testing/ScriptedPlatform.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/delimited/frmNewD20.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iostream>

namespace {

using namespace ambrel;

// Six records under a header row: quoted fields hold commas and doubled quotes, two rows end with
// an empty Note, and the last line has no line end.
const char* const Orders = "Id,Customer,Amount,Date,Branch,Note\r\n"
                           "1,\"Smith, J\",12.50,01/02/2026,North,first order\r\n"
                           "2,Brown,7.25,03/04/2026,South,\r\n"
                           "3,\"O'Neil, K\",120.00,03/05/2026,North,\"said \"\"rush\"\"\"\r\n"
                           "4,Garcia,33.10,04/01/2026,East,paid\r\n"
                           "5,Lee,5.00,04/02/2026,West,\r\n"
                           "6,Novak,78.45,04/09/2026,North,repeat customer";

// Finds a control by object name anywhere below the window and throws if it is absent, so a
// renamed control ends the run with an exception rather than a null dereference.
template <typename T> T& child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: delimited_screenshot OUTPUT_FOLDER\n";
        return 2;
    }
    // Uses the offscreen platform so the picture can be made without a display; a platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QTemporaryDir folder;
    const std::string source = folder.filePath("orders.csv").toStdString();
    // Binary mode keeps the CRLF line ends exactly as written.
    std::ofstream(source, std::ios::binary) << Orders;

    testing::ScriptedPlatform platform;
    testing::ScopedPlatform installed(platform);
    AmModelNew controller;
    controller.buf().FileOpen(source, AmModelNew::LineWindow, 0);
    const std::int32_t last = controller.buf().LastLineNo();
    // A negative last line number is taken as unknown, so the count falls back to the window size;
    // otherwise it is the last index plus one, e.g. last 6 gives 7 lines.
    controller.FileLineCount = last < 0 ? AmModelNew::LineWindow : last + 1;

    frmNewD20 window;
    window.setController(&controller);
    window.setPlacement({WindowState::Normal, 0, 0, 12000, 8400});
    window.PrepareNew();
    window.show();
    window.activateWindow();
    // The clicks below need an active window; the run exits with 1 if it never becomes active.
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    // Checking the box before Apply makes the first line supply the field names.
    QTest::mouseClick(&child<QCheckBox>(window, "Delim_chkFileHasFieldNames"), Qt::LeftButton);
    QTest::mouseClick(&child<QPushButton>(window, "Delim_cmdApply"), Qt::LeftButton);
    testing::clickGridCell(child<GridControl>(window, "Delim_FieldGrid"), 5, 0);
    child<QPushButton>(window, "Delim_cmdSave").setFocus();
    // Lets pending layout and paint events run so the grab shows the final state.
    QApplication::processEvents();
    const QString file = QString::fromLocal8Bit(argv[1]) + "/delimited-page.png";
    // Exit code 0 only when the PNG was written.
    if (window.grab().save(file))
        return 0;
    std::cerr << "cannot write " << file.toStdString() << '\n';
    return 1;
}
