#pragma once

#include "ViewerMouse.h"
#include "tests/support/FixedWindowSupport.h"
#include "tests/wizard/grid/GridTestSupport.h"

#include "platform/qt/Cp1252.h"
#include "platform/testing/ScriptedPlatform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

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

// The fixed window as for a page of a wizard run. Message boxes are answered
// by the scripted platform, which records their texts.
class PageTest : public FixedWindowTest {
protected:
    // Opens the window as for a new model and goes on to the marker page.
    void openNewModel(const char* text = SmallReport) {
        openStart(text);
        click("StartBottom_cmdNext");
    }

    // Opens the window on the field page as for modifying a fixed model.
    void openModify(const char* text = SmallReport) { FixedWindowTest::openModify(text); }

    QLineEdit* markerBox() { return child<QLineEdit>("MarkerGrid_txtMarkerStr"); }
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
};

} // namespace ambrel::testing
