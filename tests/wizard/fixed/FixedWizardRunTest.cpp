/*
 * Drives AmModelNew::Start through the real frmNewF30 window and checks what each way out of the
 * wizard leaves in the model. The window replaces the scripted platform's fixed window, while the
 * delimited window stays scripted, so its calls, placements and onShowNew hook show how the fixed
 * window hands over to it. Each test first scripts the answer to the source-file dialog. It then
 * queues the user's clicks with whenShown before calling Start, because Start blocks in the
 * window's modal loop and the queued steps only run once that loop processes events.
 */
#include "tests/support/GuiApplication.h"
#include "tests/support/TempFolder.h"

#include "platform/testing/ScriptedPlatform.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/fixed/frmNewF30.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ambrel::testing {
namespace {

using Calls = std::vector<std::string>;

// The scripted platform with the real fixed window in place of the scripted one.
class RealFixedWindowPlatform : public ScriptedPlatform {
public:
    // The fixed window the wizard shows; tests find its buttons and read its page by object name.
    frmNewF30 window;
    FixedWizardWindow& fixedWizardWindow() override { return window; }
};

// A wizard run whose fixed window is the real one: the user's clicks are
// queued and run inside the window's modal loop.
class FixedWizardRun : public GuiTest {
protected:
    // A failed assertion can end a test while the window is still shown, so hiding it here keeps
    // it from carrying over into the next test.
    ~FixedWizardRun() override { platform.window.hide(); }

    // Runs the steps in turn once the modal loop runs, each after the last one's events.
    void whenShown(std::vector<std::function<void()>> steps) {
        // Tied to the window: a run that never shows it leaves nothing queued for later tests.
        QTimer::singleShot(0, &platform.window, [this, steps] {
            // Once a step closes the window the modal loop has ended, so the remaining steps are
            // dropped instead of acting on a hidden window.
            for (const auto& step : steps) {
                step();
                if (!platform.window.isVisible())
                    return;
            }
        });
    }

    void click(const char* name) {
        // ASSERT_NE in a void helper returns only from click, so a missing button fails the test
        // and the queued steps after it still run.
        auto* button = platform.window.findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    RealFixedWindowPlatform platform;
    // Members are built in declaration order, so the platform exists before it is handed over here
    // and is destroyed after this member.
    ScopedPlatform installed{platform};
    TempFolder folder;
    // The report the file dialog is answered with; a saved model is expected beside it as
    // orders.amm.
    const std::string source = folder.write("orders.txt", "Page 1\r\nitem A\r\nitem B\r\n");
    AmModel amm;
    // Declared last, so it is destroyed first, before the model and platform it used.
    AmModelNew wizard;
};

TEST_F(FixedWizardRun, CancelOnTheStartPageEndsTheRunWithNothingSaved) {
    platform.answerDialog(source);
    whenShown({[this] { click("StartBottom_cmdCancel"); }});

    // Cancel on the start page makes Start return false with NextForm None, and the delimited
    // window is never asked to show.
    EXPECT_FALSE(wizard.Start("NEW", amm));
    EXPECT_EQ(wizard.NextForm, "None");
    EXPECT_TRUE(platform.window.isHidden());
    EXPECT_FALSE(amm.IsDirty);
    EXPECT_TRUE(platform.delimitedWindow.calls.empty());
}

TEST_F(FixedWizardRun, NextWithFixedThenOkSavesTheBlankMarker) {
    platform.answerDialog(source);
    int pageAfterNext = 0;
    // Next with the default choice leads to page 2, the marker page, and OK there saves a single
    // blank Record marker numbered 1.
    whenShown({[this] { click("StartBottom_cmdNext"); },
               [&] { pageAfterNext = platform.window.currentPage(); },
               [this] { click("MarkerBottom_cmdSave"); }});

    EXPECT_TRUE(wizard.Start("NEW", amm));
    EXPECT_EQ(pageAfterNext, 2);
    EXPECT_EQ(amm.ImportType, "F");
    ASSERT_EQ(amm.MarkerCount, 1);
    EXPECT_EQ(amm.Markers(0)->Section, 1);
    EXPECT_EQ(amm.Markers(0)->Typ_FR(), "Record");
    EXPECT_EQ(amm.Markers(0)->Str, "");
    EXPECT_EQ(amm.ModelFile, folder.file("orders.amm"));
    EXPECT_TRUE(amm.IsDirty);
}

TEST_F(FixedWizardRun, DelimitedHandsOverToTheDelimitedWindowWithImportTypeD) {
    platform.answerDialog(source);
    std::string typeSeen;
    bool fixedHidden = false;
    // Runs while the delimited window is shown: it records the import type seen then and whether
    // the fixed window is already hidden, and sets NextForm so that Start reports success.
    platform.delimitedWindow.onShowNew = [&](AmModelNew& w) {
        typeSeen = w.model().ImportType;
        fixedHidden = platform.window.isHidden();
        w.NextForm = "DelimSave";
    };
    whenShown(
        {[this] {
             // Checking the second start option picks delimited import; the tests that leave the
             // options alone get fixed import, F.
             platform.window.findChild<QRadioButton*>("StartBottom_Option1(1)")->setChecked(true);
         },
         [this] { click("StartBottom_cmdNext"); }});

    EXPECT_TRUE(wizard.Start("NEW", amm));
    EXPECT_EQ(platform.delimitedWindow.calls, Calls{"ShowNew"});
    EXPECT_EQ(typeSeen, "D");
    EXPECT_TRUE(fixedHidden);
    ASSERT_EQ(platform.delimitedWindow.placements.size(), 1u);
    EXPECT_EQ(platform.delimitedWindow.placements[0].state, WindowState::Maximized);
    EXPECT_GT(platform.delimitedWindow.placements[0].width, 0);
    EXPECT_EQ(amm.ImportType, "D");
}

TEST_F(FixedWizardRun, CancelInTheDelimitedWindowStillSavesNothing) {
    platform.answerDialog(source);
    whenShown(
        {[this] {
             platform.window.findChild<QRadioButton*>("StartBottom_Option1(1)")->setChecked(true);
         },
         [this] { click("StartBottom_cmdNext"); }});

    // Without the hook the scripted delimited window leaves the run cancelled, and the model's
    // import type reads F again rather than the D used for the hand-over.
    EXPECT_FALSE(wizard.Start("NEW", amm));
    EXPECT_EQ(amm.ImportType, "F");
    EXPECT_FALSE(amm.IsDirty);
}

TEST_F(FixedWizardRun, ModifyOpensOnTheFieldPageAndOkKeepsTheLoadedMarkers) {
    // Modify starts from a model already set up as fixed with one marker; IsDirty is cleared so
    // the last check shows that OK on the field page sets it.
    amm.SourceFile = source;
    amm.ImportType = "F";
    AmModelMarker marker;
    marker.Section = 7;
    marker.Str = "Page #";
    amm.AddMarker(marker);
    amm.IsDirty = false;
    int page = 0;
    whenShown(
        {[&] { page = platform.window.currentPage(); }, [this] { click("FieldBottom_cmdSave"); }});

    EXPECT_TRUE(wizard.Start("MODIFY", amm));
    // Modify opens straight on page 3, the field page, passing over the start and marker pages.
    EXPECT_EQ(page, 3);
    ASSERT_EQ(amm.MarkerCount, 1);
    EXPECT_EQ(amm.Markers(0)->Section, 7);
    EXPECT_EQ(amm.Markers(0)->Str, "Page #");
    EXPECT_EQ(amm.FieldCount, 0);
    EXPECT_TRUE(amm.IsDirty);
}

} // namespace
} // namespace ambrel::testing
