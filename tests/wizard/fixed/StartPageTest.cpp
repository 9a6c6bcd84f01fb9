/*
 * Checks the start, marker and field pages of the fixed-format import window through its fixture:
 * each test opens the window with openStart or openModify, drives it by clicks and key presses on
 * named child widgets, and then checks captions, visibility, the current page number, the
 * controller's NextForm and the model's marker and field counts. Pages are numbered 1 to 3 (start,
 * marker, field). Next leads from 1 to 2, Fields from 2 to 3 and Markers back to 2. Help and
 * message calls land in the fixture's recording platform, which the help test clears before each
 * click.
 */
#include "tests/support/FixedWindowSupport.h"

#include "wizard/viewer/SourceViewer.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>

#include <vector>

namespace ambrel::testing {
namespace {

using Calls = std::vector<std::string>;

// Pairs a child widget's object name with the exact caption it must carry, ampersands included,
// since in Qt the ampersand marks the access key.
struct Caption {
    const char* name;
    const char* text;
};

// Captions are compared character for character, so a changed access key or a missing space fails
// here. Of the buttons that switch between the marker and field pages, Fields and Markers are
// bold, while the marker page's Ok is not.
TEST_F(FixedWindowTest, ControlsCarryTheirExactCaptions) {
    openStart();
    EXPECT_EQ(window.windowTitle(), "Define Import Fields");
    EXPECT_EQ(child<QGroupBox>("StartBottom_fra")->title(), "Select the type of file to import");
    const Caption buttons[] = {
        {"StartBottom_Option1(0)",
         "&Fixed - A record can span multiple lines and/or have information in headers"},
        {"StartBottom_Option1(1)", "&Delimited- Each record is on a single line and fields are "
                                   "separated by a character such as a comma"},
        {"StartBottom_cmdHelp", "&Help"},
        {"StartBottom_cmdCancel", "Cancel"},
        {"StartBottom_cmdNext", "&Next>"},
        {"MarkerBottom_cmdHelp", "&Help"},
        {"MarkerBottom_cmdCancel", "Cancel"},
        {"MarkerBottom_cmdSave", "&Ok"},
        {"MarkerBottom_cmdFields", "&Fields"},
        {"FieldBottom_cmdHelp", "&Help"},
        {"FieldBottom_cmdCancel", "Cancel"},
        {"FieldBottom_cmdSave", "&Ok"},
        {"FieldBottom_cmdMarkers", "&Markers"},
    };
    // One loop covers all thirteen buttons, so the name is streamed into the failure message to
    // show which caption differs.
    for (const Caption& c : buttons)
        EXPECT_EQ(child<QAbstractButton>(c.name)->text(), c.text) << c.name;
    EXPECT_TRUE(child("MarkerBottom_cmdFields")->font().bold());
    EXPECT_TRUE(child("FieldBottom_cmdMarkers")->font().bold());
    EXPECT_FALSE(child("MarkerBottom_cmdSave")->font().bold());
}

// Each strip must be the direct parent of its buttons and place them at strictly rising x in the
// listed order, so Help is leftmost and the page-switch button is rightmost.
TEST_F(FixedWindowTest, StripsHoldTheirButtonsLeftToRight) {
    openStart();
    const std::vector<std::vector<QString>> strips = {
        {"StartBottom_cmdHelp", "StartBottom_cmdCancel", "StartBottom_cmdNext"},
        {"MarkerBottom_cmdHelp", "MarkerBottom_cmdCancel", "MarkerBottom_cmdSave",
         "MarkerBottom_cmdFields"},
        {"FieldBottom_cmdHelp", "FieldBottom_cmdCancel", "FieldBottom_cmdSave",
         "FieldBottom_cmdMarkers"}};
    const char* const stripNames[] = {"StartBottom_fraButtons", "MarkerBottom_fra",
                                      "FieldBottom_fra"};
    for (std::size_t s = 0; s < strips.size(); ++s) {
        QWidget* strip = child(stripNames[s]);
        // Starting at -1 lets a first button at x = 0 pass the strict greater-than check.
        int left = -1;
        for (const QString& name : strips[s]) {
            QWidget* button = child(name);
            EXPECT_EQ(button->parentWidget(), strip) << name.toStdString();
            EXPECT_GT(button->x(), left) << name.toStdString();
            left = button->x();
        }
    }
}

// The window opens maximised on page 1 with the Fixed option checked. Only the start frame and its
// button strip are visible, and none of the marker or field widgets.
TEST_F(FixedWindowTest, StartPageOpensWithFixedChosenAndOnlyItsElementsShown) {
    openStart();
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_TRUE(child<QRadioButton>("StartBottom_Option1(0)")->isChecked());
    // Both options show their whole caption inside the frame.
    for (const char* option : {"StartBottom_Option1(0)", "StartBottom_Option1(1)"}) {
        QWidget* button = child(option);
        // A width of at least the size hint and a right edge inside the frame together mean the
        // long option captions are not clipped.
        EXPECT_GE(button->width(), button->sizeHint().width()) << option;
        EXPECT_LE(button->geometry().right(), child("StartBottom_fra")->width()) << option;
    }
    EXPECT_TRUE(child("StartBottom_fra")->isVisible());
    EXPECT_TRUE(child("StartBottom_fraButtons")->isVisible());
    for (const char* other : {"MarkerBottom_fra", "MarkerBottom_fraHint", "MarkerGrid_fra",
                              "FieldBottom_fra", "FieldBottom_lblHint", "FieldGrid_fra",
                              "MarkerGrid_txtMarkerStr", "MarkerGrid_lblMarkerStr"})
        EXPECT_FALSE(child(other)->isVisible()) << other;
    EXPECT_EQ(child<QGroupBox>("FileSel_fraBorder")->title(), "Source File");
    EXPECT_TRUE(window.isMaximized());
}

// Next is the default button, so Return on a focused option moves to page 2 without a click on
// Next.
TEST_F(FixedWindowTest, NextDefaultButtonAndEscapeCancel) {
    openStart();
    EXPECT_TRUE(child<QPushButton>("StartBottom_cmdNext")->isDefault());
    // Keys pressed on the focused option reach the window as a user's do.
    QTest::keyClick(child("StartBottom_Option1(0)"), Qt::Key_Return);
    EXPECT_EQ(window.currentPage(), 2);

    // Escape belongs to the start page's Cancel; on the other pages it does nothing.
    QTest::keyClick(child("MarkerBottom_cmdSave"), Qt::Key_Escape);
    // Both checks are needed, because a hidden window could still report page 2.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.currentPage(), 2);
}

TEST_F(FixedWindowTest, EscapeOnTheStartPageHidesTheWindowLikeCancel) {
    openStart();
    // NextForm is set beforehand so the test can show that Escape, like Cancel, leaves it
    // untouched.
    controller.NextForm = "kept";
    // Escape is sent to the Delimited option, not to the Cancel button, so it has to reach Cancel
    // through the window.
    QTest::keyClick(child("StartBottom_Option1(1)"), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(controller.NextForm, "kept");
}

// Cancel on page 1 hides the window but keeps page 1 current and ImportType at F, the value it has
// with Fixed checked.
TEST_F(FixedWindowTest, CancelOnTheStartPageOnlyHidesTheWindow) {
    openStart();
    controller.NextForm = "kept";
    click("StartBottom_cmdCancel");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(controller.NextForm, "kept");
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(controller.model().ImportType, "F");
}

// Grid row 0 holds the captions and row 1 a separator, so the single seeded data row (numbered 1,
// of type Record, with an empty string) is grid row 2, which is current.
TEST_F(FixedWindowTest, NextWithFixedShowsTheMarkerPageWithOneBlankMarker) {
    openStart();
    click("StartBottom_cmdNext");
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_EQ(controller.model().ImportType, "F");
    PropertyGrid& grid = window.markerPage().grid();
    ASSERT_EQ(grid.dataRowCount(), 1);
    EXPECT_EQ(grid.dataRows()[0], (std::vector<std::string>{"1", "Record", ""}));
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_FALSE(child("StartBottom_fra")->isVisible());
    EXPECT_FALSE(child("StartBottom_fraButtons")->isVisible());
    for (const char* shown : {"MarkerBottom_fra", "MarkerBottom_fraHint", "MarkerGrid_fra",
                              "MarkerGrid_txtMarkerStr", "MarkerGrid_lblMarkerStr"})
        EXPECT_TRUE(child(shown)->isVisible()) << shown;
    EXPECT_FALSE(child("FieldGrid_fra")->isVisible());
    EXPECT_EQ(child<QGroupBox>("FileSel_fraBorder")->title(),
              "Source File (double click line to use as marker, then edit marker properties)");
    // The side label is written one character per line so that it reads vertically. It reads Line
    // No on the marker page and Line Offset on the field page.
    EXPECT_EQ(child<QLabel>("FileSel_lblSourceFile")->text(), "L\ni\nn\ne\n \nN\no");
}

// Fields stores the marker grid into the model before switching, so one Record marker is counted.
// Markers likewise stores the field grid, so the new field is counted.
TEST_F(FixedWindowTest, FieldsAndMarkersStoreTheirGridAndSwitchPages) {
    openStart();
    click("StartBottom_cmdNext");
    click("MarkerBottom_cmdFields");
    EXPECT_EQ(window.currentPage(), 3);
    EXPECT_EQ(controller.model().MarkerCount, 1);
    EXPECT_EQ(controller.model().Markers(0)->Typ_FR(), "Record");
    EXPECT_TRUE(child("FieldGrid_fra")->isVisible());
    EXPECT_TRUE(child("FieldBottom_lblHint")->isVisible());
    EXPECT_FALSE(child("MarkerGrid_fra")->isVisible());
    // The marker string box stays shown on the field page even though the marker grid frame is
    // hidden.
    EXPECT_TRUE(child("MarkerGrid_txtMarkerStr")->isVisible());
    EXPECT_EQ(child<QGroupBox>("FileSel_fraBorder")->title(),
              "Source File (drag mouse pointer over text to create field, then edit field "
              "properties)");
    EXPECT_EQ(child<QLabel>("FileSel_lblSourceFile")->text(), "L\ni\nn\ne\n \nO\nf\nf\ns\ne\nt");

    click("FieldGrid_cmdNew");
    click("FieldBottom_cmdMarkers");
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_EQ(controller.model().FieldCount, 1);
    // The marker page keeps its rows: no second blank marker.
    EXPECT_EQ(window.markerPage().grid().dataRowCount(), 1);
}

// One way of closing the window: the page it is closed from, the button, the NextForm it must
// leave, and the marker and field counts the model must hold afterwards.
struct CloseCase {
    const char* name;
    bool modify; // opened on the field page, else gone on to the marker page
    const char* button;
    const char* nextForm;
    std::int16_t markersStored;
    std::int16_t fieldsStored;
};

// The model arrives with two markers and one field; Ok stores only its own page's grid.
TEST_F(FixedWindowTest, CancelAndOkLeaveTheirNextFormAndUnloadTheWindow) {
    // Worked counts: the model starts with 2 markers and 1 field, and a new row is added on the
    // open page. Ok on the marker page stores its 3 rows and leaves 1 field. Ok on the field page
    // stores 2 fields and leaves 2 markers. Either Cancel stores nothing.
    const CloseCase cases[] = {
        {"MarkerCancel", false, "MarkerBottom_cmdCancel", "None", 2, 1},
        {"MarkerOk", false, "MarkerBottom_cmdSave", "FixedSave", 3, 1},
        {"FieldCancel", true, "FieldBottom_cmdCancel", "None", 2, 1},
        {"FieldOk", true, "FieldBottom_cmdSave", "FixedSave", 2, 2},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        AmModel& model = controller.model();
        // Counts are reset on each pass so every case starts from the same two markers and one
        // field, whatever the previous case stored.
        model.MarkerCount = 0;
        model.FieldCount = 0;
        AmModelMarker marker;
        marker.Section = 1;
        model.AddMarker(marker);
        marker.Section = 2;
        model.AddMarker(marker);
        AmModelField field;
        field.Name = "Amount";
        model.AddField(field);
        if (c.modify) {
            openModify();
            click("FieldGrid_cmdNew");
        } else {
            openStart();
            click("StartBottom_cmdNext");
            click("MarkerGrid_cmdNew");
        }
        // Neither expected value matches this sentinel, so the check proves that the button itself
        // wrote NextForm.
        controller.NextForm = "unset";
        click(c.button);
        EXPECT_EQ(controller.NextForm, c.nextForm);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(model.MarkerCount, c.markersStored);
        EXPECT_EQ(model.FieldCount, c.fieldsStored);
    }
}

// openModify goes straight to page 3 with the model's first marker active, here on the lines from
// numberedLines(10, 1).
TEST_F(FixedWindowTest, ModifyOpensOnTheFieldPageWithTheModelsFirstMarkerActive) {
    AmModelMarker header;
    header.Section = 4;
    header.Typ_FR("Header");
    header.Str = "line 6";
    controller.model().AddMarker(header);
    openModify(numberedLines(10, 1));
    EXPECT_EQ(window.currentPage(), 3);
    // The same object: a change of the active marker is a change of the model's first marker.
    EXPECT_EQ(&controller.ActiveMarker(), controller.model().Markers(0).get());
    EXPECT_TRUE(child("FieldGrid_fra")->isVisible());
    EXPECT_FALSE(child("StartBottom_fra")->isVisible());
    EXPECT_EQ(colour(0), SourceViewer::LineColour);
    EXPECT_EQ(colour(2), SourceViewer::MatchColour);
    EXPECT_EQ(label(2), "0");
    EXPECT_EQ(label(0), "-2");
}

// The page a help button sits on, the button's name, and the topic number it must pass to the
// platform.
struct HelpCase {
    int page;
    const char* button;
    int topic;
};

// Each button is clicked twice. The first click succeeds and records only its topic. With
// helpFailure set, the second click reports the failure text in one Ok message titled Ambrel, and
// the window stays on its page.
TEST_F(FixedWindowTest, HelpButtonsShowTheirTopicAndReportAFailure) {
    const HelpCase cases[] = {{1, "StartBottom_cmdHelp", 1021},
                              {2, "MarkerBottom_cmdHelp", 1018},
                              {3, "FieldBottom_cmdHelp", 1019}};
    openStart();
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.button);
        // Pages after the start page are reached directly through ShowPage, without the Next or
        // Fields clicks.
        if (c.page > 1)
            window.ShowPage(c.page);
        // The recorders and the scripted failure are cleared for each case, so entries from the
        // previous button do not carry over.
        platform.helpShown.clear();
        platform.messages.clear();
        platform.helpFailure.reset();
        click(c.button);
        ASSERT_EQ(platform.helpShown.size(), 1u);
        EXPECT_EQ(platform.helpShown[0].topic, c.topic);
        EXPECT_TRUE(platform.messages.empty());

        platform.helpFailure = "The help file cannot be found.";
        click(c.button);
        EXPECT_EQ(platform.messages,
                  (std::vector<RecordedMessage>{
                      {"The help file cannot be found.", "Ambrel", MessageButtons::Ok}}));
        EXPECT_EQ(window.currentPage(), c.page);
        EXPECT_TRUE(window.isVisible());
    }
}

} // namespace
} // namespace ambrel::testing
