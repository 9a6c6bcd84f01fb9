/*
 * Drives the wizard through the designer's NewModel and ModifyModel members rather than the
 * controller. The scripted platform answers the file dialog and message boxes, and scripted
 * windows choose the next step. The tests then check what the designer reports: whether a model is
 * loaded, its destination table and the dirty flag of its model. They also check that a dirty
 * model is asked about before a new run, and that a wizard failure reaches the caller as AmError.
 */
#include "WizardScripts.h"
#include "tests/support/TempFolder.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"
#include "platform/testing/ScriptedPlatform.h"

#include <ambrel/Ambrel.h>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

class WizardMembers : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    ScopedPlatform installed{platform};
    TempFolder folder;
    // folder is declared before source, so it exists when source is written, because members are
    // built in declaration order.
    const std::string source = folder.write("sales.txt", "line 0\r\nline 1\r\n");
    Ambrel designer;
};

TEST_F(WizardMembers, NewModelSavedLoadsTheModel) {
    platform.answerDialog(source);
    platform.fixedWindow.onShowStart = closeWith("FixedSave");

    EXPECT_TRUE(designer.NewModel());

    EXPECT_TRUE(designer.IsModelLoaded());
    EXPECT_EQ(designer.DestTable(), "sales");
    EXPECT_TRUE(modelOf(designer).IsDirty);
}

TEST_F(WizardMembers, NewModelCancelledChangesNothing) {
    platform.answerDialog(source);
    platform.fixedWindow.onShowStart = editThenCloseWith("None");

    EXPECT_FALSE(designer.NewModel());

    EXPECT_FALSE(designer.IsModelLoaded());
    EXPECT_EQ(designer.DestTable(), "");
    EXPECT_FALSE(modelOf(designer).IsDirty);
}

// Changing DestTable alone makes the designer's model dirty, so NewModel asks first, and Cancel
// ends it before the file dialog or any window opens.
TEST_F(WizardMembers, NewModelOnADirtyModelAsksFirst) {
    designer.DestTable("orders");
    platform.messageAnswers.push_back(MessageAnswer::Cancel);

    EXPECT_FALSE(designer.NewModel());

    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_TRUE(platform.fixedWindow.calls.empty());
    EXPECT_EQ(designer.DestTable(), "orders");
    EXPECT_TRUE(modelOf(designer).IsDirty);
}

// A new designer has no source, so the question comes up. Answering No runs the modify window
// without lines, and saving marks the model dirty while IsModelLoaded stays false.
TEST_F(WizardMembers, ModifyModelOfANewObjectRunsWithoutSourceAndKeepsIsModelLoaded) {
    platform.messageAnswers.push_back(MessageAnswer::No);
    platform.fixedWindow.onShowModifyFixed = closeWith("FixedSave");

    EXPECT_TRUE(designer.ModifyModel());

    EXPECT_EQ(platform.messages.at(0).text,
              "Source file not specified or not found, do you want to select a source file?");
    EXPECT_EQ(platform.fixedWindow.calls, std::vector<std::string>{"ShowModifyFixed"});
    EXPECT_TRUE(modelOf(designer).IsDirty);
    EXPECT_FALSE(designer.IsModelLoaded());
}

TEST_F(WizardMembers, FailuresOfTheWizardReachTheHost) {
    platform.answerDialog(source);
    platform.fixedWindow.onShowStart = [](AmModelNew&) {
        throw AmError(ErrorNumber::InvalidProcedureCall, "page failed");
    };
    EXPECT_THROW(designer.NewModel(), AmError);
    EXPECT_FALSE(designer.IsModelLoaded());

    // With an existing source file set, ModifyModel reaches the same throwing script in the fixed
    // modify window.
    designer.SourceFile(source);
    platform.fixedWindow.onShowModifyFixed = platform.fixedWindow.onShowStart;
    EXPECT_THROW(designer.ModifyModel(), AmError);
}

} // namespace
} // namespace ambrel::testing
