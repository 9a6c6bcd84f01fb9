#pragma once

#include "GridTestSupport.h"
#include "GuiApplication.h"
#include "ViewerMouse.h"
#include "tests/support/TempFolder.h"

#include "platform/qt/Cp1252.h"
#include "platform/testing/ScriptedPlatform.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/fixed/frmNewF30.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ambrel::testing {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// A small report: "Page ###" matches lines 3 and 7. Tested, the view starts at
// line 1, so row 0 is two lines above the first match and row 4 (line 5) is
// the offset-2 line with "ABCDEFGH" in columns 10 to 17.
inline const char* const SmallReport = "SALES REPORT\r\n"
                                       "Printed 01/12/2026\r\n"
                                       "\r\n"
                                       "Page 001\r\n"
                                       "Customer C1001\r\n"
                                       "Item:    ABCDEFGH  4\r\n"
                                       "Item:    IJKLMNOP  7\r\n"
                                       "Page 002\r\n"
                                       "Customer C1002\r\n"
                                       "Item:    QRSTUVWX  2\r\n";
inline const char* const PageMarker = "Page ###";

inline std::string messageOf(const RecordedMessage& m) {
    return m.title + ": " + m.text;
}

// The fixed window over a controller whose reader is open on a source file,
// as the wizard run leaves them before it shows the window. Message boxes are
// answered by the scripted platform, which records their texts.
class PageTest : public GuiTest {
protected:
    ~PageTest() override { window.hide(); }

    // Opens the window as for a new model and goes on to the marker page.
    void openNewModel(const char* text = SmallReport) {
        openReader(text);
        window.PrepareStart();
        showWindow();
        click("StartBottom_cmdNext");
    }

    // Opens the window on the field page as for modifying a fixed model.
    void openModify(const char* text = SmallReport) {
        openReader(text);
        window.PrepareModifyFixed();
        showWindow();
    }

    void openReader(const char* text) {
        const std::string source = folder.write("report.txt", text);
        controller.model().SourceFile = source;
        controller.buf().FileOpen(source, AmModelNew::LineWindow, 0);
        const std::int32_t last = controller.buf().LastLineNo();
        controller.FileLineCount = last < 0 ? AmModelNew::LineWindow : last + 1;
        window.setController(&controller);
    }

    void showWindow() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T = QWidget> T* child(const char* name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }

    QLineEdit* markerBox() { return child<QLineEdit>("MarkerGrid_txtMarkerStr"); }
    QLineEdit* lineBox(int row) {
        return child<QLineEdit>(QStringLiteral("FileSel_txt(%1)").arg(row).toUtf8().constData());
    }
    std::string label(int row) {
        return fromQString(
            child<QLabel>(QStringLiteral("FileSel_lbl(%1)").arg(row).toUtf8().constData())->text());
    }
    bool yellow(int row) {
        return lineBox(row)->palette().color(QPalette::Base) == SourceViewer::MatchColour;
    }
    std::vector<bool> yellowRows() {
        std::vector<bool> rows;
        for (int i = 0; i < 18; ++i)
            rows.push_back(yellow(i));
        return rows;
    }

    // Types a marker string into the box under the ruler and tests it.
    void testMarker(const std::string& text, const char* button = "MarkerGrid_cmdTest(0)") {
        markerBox()->setText(toQString(text));
        click(button);
    }

    void drag(int row, int firstColumn, int lastColumn) {
        dragOver(*lineBox(row), firstColumn, lastColumn);
    }

    // A press and release on one character without moving.
    void clickColumn(int row, int column) {
        QLineEdit& box = *lineBox(row);
        QTest::mouseClick(&box, Qt::LeftButton, {}, cellEdge(box, column - 1));
    }

    ScriptedPlatform platform;
    ScopedPlatform guard{platform};
    TempFolder folder;
    AmModelNew controller{platform};
    frmNewF30 window;
};

} // namespace ambrel::testing
