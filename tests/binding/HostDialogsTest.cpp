// A host without a display answers the library's boxes and dialogs itself.
#include <ambrel/Ambrel.h>
#include <ambrel/HostDialogs.h>

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ambrel {
namespace {

// The dirty question as a handler receives it, with CR CR between the two sentences. The stderr
// log in a later test shows the same text with line feeds.
const std::string DirtyQuestion = "The model has changed.\r\rDo you want to save the changes?";

// Requires AMBREL_TEST_DATA to name the test data folder.
std::string ordersModel() {
    return std::string(std::getenv("AMBREL_TEST_DATA")) + "/binding/orders.amm";
}

class HostDialogsTest : public ::testing::Test {
protected:
    // Runs once before the suite. With these variables gone the library finds no display and must
    // use handlers or its logging.
    static void SetUpTestSuite() {
        // No display of any kind: a box that reached Qt would end the process.
        ::unsetenv("QT_QPA_PLATFORM");
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    // The handlers and mode are process-wide, and the handlers capture a test's locals by
    // reference. Resetting them after each test keeps a later test from calling into a finished
    // one.
    void TearDown() override {
        setMessageBoxHandler(nullptr);
        setFileDialogHandler(nullptr);
        setDialogMode(DialogMode::Automatic);
    }

    // The designer's model with unsaved changes.
    void changeModel() {
        // An ASSERT here returns only from this helper; the calling test goes on after a failed
        // load.
        ASSERT_TRUE(designer.LoadModel(Variant::text(ordersModel())));
        // The new description makes the next LoadModel ask about unsaved changes.
        designer.ModelDescription("changed");
    }

    testing::TempFolder folder;
    Ambrel designer;
    // Every message box question a handler saw, in order.
    std::vector<MessageBoxQuestion> boxes;
};

struct DirtyCase {
    const char* name;
    MessageAnswer answer;
    // Whether the Save dialog returns a file or is cancelled.
    bool saveDialogChooses;
    // What LoadModel is expected to return.
    bool loaded;
};

class DirtyQuestionTest : public HostDialogsTest,
                          public ::testing::WithParamInterface<DirtyCase> {};

// Loading again while dirty asks exactly once. The old description survives only when the load is
// refused, and saved.amm exists only for Yes with a chosen file. For example, Yes with a cancelled
// dialog gives loaded false, the description still "changed", and no file.
TEST_P(DirtyQuestionTest, LoadModelFollowsTheHandlersAnswer) {
    const DirtyCase& c = GetParam();
    changeModel();
    const std::string savedAs = folder.file("saved.amm");
    setMessageBoxHandler([&](const MessageBoxQuestion& box) {
        boxes.push_back(box);
        return c.answer;
    });
    setFileDialogHandler(
        [&](const FileDialogQuestion& dialog) -> std::optional<std::vector<std::string>> {
            // Only a Save dialog may appear in this flow.
            EXPECT_TRUE(dialog.save);
            if (!c.saveDialogChooses)
                return std::nullopt;
            return std::vector<std::string>{savedAs};
        });

    EXPECT_EQ(designer.LoadModel(Variant::text(ordersModel())), c.loaded);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Ambrel");
    EXPECT_EQ(boxes[0].text, DirtyQuestion);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(boxes[0].defaultAnswer, MessageAnswer::Cancel);
    EXPECT_EQ(designer.ModelDescription() == "changed", !c.loaded);
    const bool saved = c.answer == MessageAnswer::Yes && c.saveDialogChooses;
    EXPECT_EQ(std::filesystem::exists(savedAs), saved);
}

const DirtyCase dirtyCases[] = {
    {"NoDropsTheChanges", MessageAnswer::No, false, true},
    {"CancelKeepsTheModel", MessageAnswer::Cancel, false, false},
    {"YesSavesWhereTheDialogSays", MessageAnswer::Yes, true, true},
    {"YesWithTheSaveDialogCancelledKeepsTheModel", MessageAnswer::Yes, false, false},
    // Not one of the box's buttons: the box is taken as dismissed (Cancel).
    {"AnAnswerNotOfferedCountsAsDismissed", MessageAnswer::Ok, false, false},
};

INSTANTIATE_TEST_SUITE_P(Answers, DirtyQuestionTest, ::testing::ValuesIn(dirtyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The thrown value is caught inside the library. The load is refused and the failure is reported
// on stderr.
TEST_F(HostDialogsTest, AThrowingHandlerCountsAsDismissed) {
    changeModel();
    setMessageBoxHandler([](const MessageBoxQuestion&) -> MessageAnswer { throw 1; });
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(designer.LoadModel(Variant::text(ordersModel())));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("message box handler failed"),
              std::string::npos);
}

TEST_F(HostDialogsTest, TheOpenDialogHandlerChoosesTheModel) {
    std::vector<FileDialogQuestion> dialogs;
    setFileDialogHandler([&](const FileDialogQuestion& dialog) {
        dialogs.push_back(dialog);
        return std::optional<std::vector<std::string>>{{ordersModel()}};
    });
    EXPECT_TRUE(designer.LoadModel());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].title, "Select Model to Load");
    EXPECT_EQ(designer.ModelFile(), ordersModel());
}

// Without handlers the box is written to stderr and gets its default answer,
// whether the host chose so or there is no display at all.
TEST_F(HostDialogsTest, WithoutHandlersBoxesAreLoggedAndDismissed) {
    // Both modes must log the same line, since SetUpTestSuite removed every display.
    for (const DialogMode mode : {DialogMode::NonInteractive, DialogMode::Automatic}) {
        SCOPED_TRACE(static_cast<int>(mode));
        setDialogMode(mode);
        // A new designer for each mode, so each pass starts from a freshly loaded model.
        Ambrel fresh;
        ASSERT_TRUE(fresh.LoadModel(Variant::text(ordersModel())));
        fresh.ModelDescription("changed");
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(fresh.LoadModel(Variant::text(ordersModel())));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Ambrel: The model has changed.\n\nDo you want to save the changes? -> Cancel\n");
    }
}

// With no handler the open dialog logs its title and returns no file, so LoadModel without a name
// fails.
TEST_F(HostDialogsTest, WithoutAHandlerTheOpenDialogIsCancelled) {
    setDialogMode(DialogMode::NonInteractive);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(designer.LoadModel());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Select Model to Load: no file chosen (no window can be shown)\n");
}

} // namespace
} // namespace ambrel
