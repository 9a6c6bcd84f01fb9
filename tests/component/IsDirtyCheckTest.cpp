/*
 * Tests IsDirtyCheck, whose true result tells the caller to stop. ScriptedPlatform scripts the
 * user: messageAnswers queues the reply to the Yes/No/Cancel question, and answerDialog or
 * cancelDialog scripts the Save dialog. messages and dialogs record what was shown. A clean model
 * shows nothing, and the cases check that only Yes opens the Save dialog, always proposing the
 * model file.
 */
#include "FileOpsFixture.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"

#include <optional>

using namespace ambrel;
using ambrel::testing::FileOpsTest;
using ambrel::testing::RecordedMessage;

namespace {

using IsDirtyCheckTest = FileOpsTest;

TEST_F(IsDirtyCheckTest, ACleanModelAsksNothing) {
    EXPECT_FALSE(designer.IsDirtyCheck());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.dialogs.empty());
}

TEST_F(IsDirtyCheckTest, TheAnswerDecidesWhetherTheCallerGoesOn) {
    struct Case {
        const char* label;
        MessageAnswer answer;
        std::optional<std::string> saveAs; // the Save dialog's answer; nothing cancels it
        // The result IsDirtyCheck must return for this case.
        bool mustNotGoOn;
        bool dirtyAfter;
    };
    const Case cases[] = {
        {"No gives the changes up", MessageAnswer::No, std::nullopt, false, true},
        {"Cancel stops the caller", MessageAnswer::Cancel, std::nullopt, true, true},
        {"Yes then cancel stops the caller", MessageAnswer::Yes, std::nullopt, true, true},
        {"Yes then save goes on", MessageAnswer::Yes, "saved.amm", false, false},
    };
    // One designer serves every case; each label gives DestTable a new text, so the model is dirty
    // again even after the previous case saved it.
    for (const Case& c : cases) {
        platform.messages.clear();
        platform.dialogs.clear();
        designer.DestTable(std::string("changed by ") + c.label);
        ASSERT_TRUE(modelOf(designer).IsDirty);
        platform.messageAnswers.push_back(c.answer);
        // A dialog answer is scripted in every case, even when No or Cancel shows no dialog, so
        // leftover answers are cleared at the end of each pass.
        if (c.saveAs)
            platform.answerDialog(dir.file(*c.saveAs));
        else
            platform.cancelDialog();

        EXPECT_EQ(designer.IsDirtyCheck(), c.mustNotGoOn) << c.label;
        EXPECT_EQ(modelOf(designer).IsDirty, c.dirtyAfter) << c.label;
        ASSERT_EQ(platform.messages.size(), 1u) << c.label;
        EXPECT_EQ(platform.messages[0],
                  (RecordedMessage{DirtyQuestion, "Ambrel", MessageButtons::YesNoCancel}));
        // Only Yes leads to the Save dialog.
        EXPECT_EQ(platform.dialogs.size(), c.answer == MessageAnswer::Yes ? 1u : 0u) << c.label;
        platform.dialogAnswers.clear();
    }
    // Only the last case saved, and it saved to saved.amm.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "saved.amm"));
}

TEST_F(IsDirtyCheckTest, YesAlwaysShowsTheSaveDialogProposingTheModelFile) {
    // The Save dialog appears whether or not the model file already exists, each time proposing
    // that file's name.
    for (const bool exists : {true, false}) {
        platform.dialogs.clear();
        const std::string modelFile = dir.file(exists ? "existing.amm" : "not-yet.amm");
        if (exists)
            dir.write("existing.amm", "old");
        designer.ModelFile(modelFile);
        modelOf(designer).IsDirty = true;
        platform.messageAnswers.push_back(MessageAnswer::Yes);
        platform.cancelDialog();
        // Yes followed by a cancelled dialog returns true, so the caller stops.
        EXPECT_TRUE(designer.IsDirtyCheck());
        ASSERT_EQ(platform.dialogs.size(), 1u);
        EXPECT_EQ(platform.dialogs[0].title, "Save Model");
        EXPECT_EQ(platform.dialogs[0].fileName, modelFile);
    }
}

} // namespace
