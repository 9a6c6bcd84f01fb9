// Wizard runs one after another in one process, as a host makes them: the two
// wizard windows persist from run to run, and every run must start afresh
// whatever the run before it left behind.
#include "tests/support/GuiApplication.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "tests/support/WizardWindowsPlatform.h"
#include "tests/wizard/grid/GridTestSupport.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"
#include "platform/qt/Cp1252.h"
#include "platform/testing/ScriptedPlatform.h"
#include "wizard/delimited/DelimitedLayout.h"
#include "wizard/delimited/frmNewD20.h"
#include "wizard/fixed/frmNewF30.h"
#include "wizard/grid/Twips.h"
#include "wizard/viewer/SourceViewer.h"
#include "wizard/viewer/TwipGeometry.h"

#include <ambrel/Ambrel.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace ambrel::testing {
namespace {

// The controls of the marker and field pages that the start page must not show.
const char* const OtherPagesControls[] = {
    "MarkerGrid_fra",          "MarkerGrid",          "MarkerGrid_cmdDel",
    "MarkerGrid_cmdOrder(0)",  "MarkerBottom_fra",    "MarkerBottom_cmdHelp",
    "MarkerBottom_fraHint",    "FieldGrid_fra",       "FieldGrid",
    "FieldBottom_fra",         "FieldBottom_cmdHelp", "FieldBottom_lblHint",
    "MarkerGrid_txtMarkerStr",
};

class RepeatedRuns : public GuiTest {
protected:
    ~RepeatedRuns() override {
        platform.fixed.hide();
        platform.delimited.hide();
    }

    // New Model on a source file: the user's steps run in the fixed window.
    bool newModel(const std::string& source, std::function<void(frmNewF30&)> steps) {
        // The last run's model is given up at the dirty check.
        if (modelOf(designer).IsDirty)
            platform.messageAnswers.push_back(MessageAnswer::No);
        platform.answerDialog(source);
        whenModal<frmNewF30>(std::move(steps));
        return designer.NewModel();
    }

    bool modifyModel(std::function<void(frmNewF30&)> steps) {
        whenModal<frmNewF30>(std::move(steps));
        return designer.ModifyModel();
    }

    template <typename T = QWidget> T* fixedChild(const char* name) {
        T* found = platform.fixed.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void click(const char* name) {
        QTest::mouseClick(fixedChild<QAbstractButton>(name), Qt::LeftButton);
    }

    // A fixed model on the source: a marker on "line" and one field.
    void designFixedModel(const std::string& source) {
        ASSERT_TRUE(newModel(source, [this](frmNewF30&) {
            click("StartBottom_cmdNext");
            click("MarkerBottom_cmdFields");
            click("FieldGrid_cmdNew");
            // A click on the Line column leaves its hint in the label.
            clickGridCell(*fixedChild<GridControl>("FieldGrid"), 2, 5);
            click("FieldBottom_cmdSave");
        }));
    }

    WizardWindowsPlatform platform;
    ScopedPlatform installed{platform};
    TempFolder folder;
    const std::string longFile = folder.write("long.txt", numberedLines(40, 1));
    const std::string shortFile = folder.write("short.txt", "only line\r\n");
    Ambrel designer;
};

TEST_F(RepeatedRuns, StartPageAfterOkOnTheFieldPageShowsOnlyItsOwnControls) {
    designFixedModel(longFile);

    std::vector<std::string> shown;
    bool startPageShown = false;
    int pageAfterEnter = 0;
    ASSERT_FALSE(newModel(longFile, [&](frmNewF30& window) {
        startPageShown = fixedChild("StartBottom_fra")->isVisible() &&
                         fixedChild("StartBottom_cmdNext")->isVisible();
        for (const char* name : OtherPagesControls)
            if (fixedChild(name)->isVisible())
                shown.push_back(name);
        // Enter presses the window's default button, "&Next>".
        QTest::keyClick(&window, Qt::Key_Return);
        pageAfterEnter = window.currentPage();
        click("MarkerBottom_cmdCancel");
    }));

    EXPECT_TRUE(startPageShown);
    EXPECT_EQ(shown, std::vector<std::string>{});
    EXPECT_EQ(pageAfterEnter, 2);
}

TEST_F(RepeatedRuns, ModifyAfterNewOpensWithAnEmptyHint) {
    designFixedModel(longFile);

    std::string hint = "not read";
    ASSERT_FALSE(modifyModel([&](frmNewF30&) {
        hint = fromQString(fixedChild<QLabel>("FieldBottom_lblHint")->text());
        click("FieldBottom_cmdCancel");
    }));

    EXPECT_EQ(hint, "");
}

TEST_F(RepeatedRuns, AShortFileAfterALongOneShowsNothingPastItsEnd) {
    designFixedModel(longFile);

    std::vector<std::string> rows;
    ASSERT_FALSE(newModel(shortFile, [&](frmNewF30& window) {
        for (int i = 0; i < 18; ++i) {
            SourceLineBox* box = window.viewer().lineBox(i);
            const bool grey = box->palette().color(QPalette::Base) == SourceViewer::LineColour;
            rows.push_back(fromQString(box->text()).substr(0, 9) + "|" +
                           fromQString(window.viewer().lineLabel(i)->text()) +
                           (grey ? "|grey" : "|yellow"));
        }
        click("StartBottom_cmdCancel");
    }));

    std::vector<std::string> expected{"only line|1|yellow", "         |2|yellow"};
    expected.resize(18, "||grey");
    EXPECT_EQ(rows, expected);
}

// Without a window manager the window stays at the normal size it was given
// (the offscreen platform does not maximise either): every element must be
// laid out inside the window it really is.
TEST_F(RepeatedRuns, WindowLaidOutForTheSizeItGetsWithoutAWindowManager) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QRect window, viewer, options, buttons;
        ASSERT_FALSE(newModel(longFile, [&](frmNewF30& shown) {
            window = shown.rect();
            viewer = fixedChild("FileSel_fraBorder")->geometry();
            options = fixedChild("StartBottom_fra")->geometry();
            buttons = fixedChild("StartBottom_fraButtons")->geometry();
            click("StartBottom_cmdCancel");
        }));
        EXPECT_TRUE(window.contains(viewer))
            << viewer.x() << "," << viewer.y() << " " << viewer.width() << "x" << viewer.height()
            << " in " << window.width() << "x" << window.height();
        EXPECT_TRUE(window.contains(options));
        EXPECT_TRUE(window.contains(buttons));
    }
}

TEST_F(RepeatedRuns, FixedAfterDelimitedStartsOnTheStartPageWithFixedChosen) {
    const std::string csv = folder.write("orders.csv", "Id,Name\r\n1,Smith\r\n");
    platform.answerDialog(csv);
    whenModal<frmNewF30>([this](frmNewF30&) {
        click("StartBottom_Option1(1)");
        click("StartBottom_cmdNext");
    });
    whenModal<frmNewD20>([](frmNewD20& page) {
        QTest::mouseClick(page.findChild<QPushButton*>("Delim_cmdSave"), Qt::LeftButton);
    });
    ASSERT_TRUE(designer.NewModel());
    ASSERT_EQ(modelOf(designer).ImportType, "D");

    bool fixedChosen = false;
    int page = 0;
    ASSERT_TRUE(newModel(longFile, [&](frmNewF30& window) {
        fixedChosen = fixedChild<QRadioButton>("StartBottom_Option1(0)")->isChecked();
        click("StartBottom_cmdNext");
        page = window.currentPage();
        click("MarkerBottom_cmdSave");
    }));
    EXPECT_TRUE(fixedChosen);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(modelOf(designer).ImportType, "F");
    EXPECT_EQ(modelOf(designer).MarkerCount, 1);
}

// Modify opens the delimited window at its normal size and maximises it; a
// window manager does so after the window is shown. The preview's columns
// follow the width the preview is shown with.
TEST_F(RepeatedRuns, ModifyOfADelimitedModelSizesThePreviewAsShown) {
    const std::string csv = folder.write("wide.csv", "a,b,c\r\n1,2,3\r\n");
    platform.answerDialog(csv);
    whenModal<frmNewF30>([this](frmNewF30&) {
        click("StartBottom_Option1(1)");
        click("StartBottom_cmdNext");
    });
    whenModal<frmNewD20>([](frmNewD20& page) {
        QTest::mouseClick(page.findChild<QPushButton*>("Delim_cmdSave"), Qt::LeftButton);
    });
    ASSERT_TRUE(designer.NewModel());

    int columnWidth = 0;
    int expected = -1;
    whenModal<frmNewD20>([&](frmNewD20& page) {
        // The window manager maximises the window it was shown.
        page.resize(page.width() + 400, page.height() + 200);
        auto* preview = page.findChild<QTableView*>("Delim_grdFile");
        columnWidth = preview->columnWidth(0);
        expected = twipsToPixels(previewColumnWidth(pixelsToTwips(preview->width()), 3));
        QTest::mouseClick(page.findChild<QPushButton*>("Delim_cmdCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(designer.ModifyModel());
    EXPECT_EQ(columnWidth, expected);
}

} // namespace
} // namespace ambrel::testing
