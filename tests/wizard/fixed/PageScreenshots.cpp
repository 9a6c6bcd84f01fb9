// Renders the start page, the marker page and the field page of the fixed
// wizard, designed on a sample report the way a user does, to start-page.png,
// marker-page.png and field-page.png:
//   pages_screenshots SAMPLE_REPORT OUTPUT_FOLDER

#include "ViewerMouse.h"
#include "tests/support/FixedWindowOnSample.h"

#include <QApplication>
#include <QPushButton>

#include <iostream>

namespace {

using namespace ambrel;
using testing::child;
using testing::click;

// Line box of a viewer row, found by its object name.
QLineEdit& lineBox(QWidget& window, int row) {
    return child<QLineEdit>(window,
                            QStringLiteral("FileSel_txt(%1)").arg(row).toUtf8().constData());
}

// Pending events are processed first so the picture shows the latest layout and text; a file that
// cannot be written gets an error line and a false result.
bool save(QWidget& window, const QString& file) {
    QApplication::processEvents();
    if (window.grab().save(file))
        return true;
    std::cerr << "cannot write " << file.toStdString() << '\n';
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pages_screenshots SAMPLE_REPORT OUTPUT_FOLDER\n";
        return 2;
    }
    // Renders without a display unless a platform is already chosen, and must be set before
    // QApplication is built so Qt picks it up.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::FixedWindowOnSample sample(argv[1]);
    frmNewF30& window = sample.window;
    if (!sample.show())
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[2]) + "/";
    if (!save(window, folder + "start-page.png"))
        return 1;

    click(window, "StartBottom_cmdNext");
    testing::doubleClick(lineBox(window, 0), {20, 5});
    QLineEdit& markerBox = child<QLineEdit>(window, "MarkerGrid_txtMarkerStr");
    markerBox.setSelection(78, 3);
    QTest::keyClicks(&markerBox, "###");
    click(window, "MarkerGrid_cmdTest(0)");
    if (!save(window, folder + "marker-page.png"))
        return 1;

    click(window, "MarkerBottom_cmdFields");
    // For each field, the columns first to last of a viewer row are dragged over, and the name is
    // typed into whatever widget has the focus afterwards.
    const struct {
        int row, first, last;
        const char* name;
    } fields[] = {{0, 79, 81, "Page"},
                  {1, 71, 80, "Printed"},
                  {5, 11, 15, "Customer No"},
                  {5, 17, 46, "Customer Name"}};
    for (const auto& f : fields) {
        testing::dragOver(lineBox(window, f.row), f.first, f.last);
        QTest::keyClicks(QApplication::focusWidget(), f.name);
    }
    // Moving the focus away commits the last typed name before the picture is taken.
    child<QPushButton>(window, "FieldBottom_cmdHelp").setFocus();
    return save(window, folder + "field-page.png") ? 0 : 1;
}
