/*
 * Checks the file dialog helpers of basAm against a ScriptedPlatform that each test installs
 * through ScopedPlatform. The platform records every FileDialogRequest and returns scripted
 * answers. This lets the tests compare the exact request each helper builds and how it turns the
 * answer into text. An empty text stands for a cancel, an empty selection or a failing dialog.
 */
#include "services/basAm.h"

#include "platform/testing/ScriptedPlatform.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace ambrel;
using ambrel::testing::ScopedPlatform;
using ambrel::testing::ScriptedPlatform;

namespace {

constexpr const char* AnyFileFilter = "All Files (*.*)|*.*|Text Files (*.txt)|*.txt";
constexpr const char* ModelFilter =
    "Ambrel Models (*.amm)|*.amm|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
constexpr const char* DatabaseFilter = "Access Databases (*.mdb)|*.mdb|All Files (*.*)|*.*";

class DialogsTest : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    // Declared after platform, so scope is made after it and undone before platform is destroyed.
    ScopedPlatform scope{platform};
};

struct DialogCase {
    const char* label;
    std::function<std::string()> open;
    FileDialogRequest expected;
};

// inCurrentFolder sets initialFolder to the process's current folder; false leaves it empty, as
// OpenFilesDialog expects below.
FileDialogRequest request(FileDialogKind kind, std::string title, std::string filter,
                          FileDialogOptions options, bool inCurrentFolder,
                          std::string fileName = {}) {
    FileDialogRequest r;
    r.kind = kind;
    r.title = std::move(title);
    r.filter = std::move(filter);
    r.options = options;
    if (inCurrentFolder)
        r.initialFolder = std::filesystem::current_path().string();
    r.fileName = std::move(fileName);
    return r;
}

TEST_F(DialogsTest, EachDialogAsksWithItsTitleFilterOptionsAndFolder) {
    const DialogCase cases[] = {
        {"OpenFileDialog", [] { return OpenFileDialog("File to Import:"); },
         request(FileDialogKind::Open, "File to Import:", AnyFileFilter, {.hideReadOnly = true},
                 true)},
        {"OpenModelDialog", [] { return OpenModelDialog(); },
         request(FileDialogKind::Open, "Select Model to Load", ModelFilter,
                 {.hideReadOnly = true, .fileMustExist = true}, true)},
        {"OpenDatabaseDialog", [] { return OpenDatabaseDialog(); },
         request(FileDialogKind::Open, "Select Database File", DatabaseFilter,
                 {.hideReadOnly = true}, true)},
        {"SaveModelDialog", [] { return SaveModelDialog("C:\\models\\orders.amm"); },
         request(FileDialogKind::Save, "Save Model", ModelFilter, {.hideReadOnly = true}, true,
                 "C:\\models\\orders.amm")},
        {"OpenFilesDialog", [] { return OpenFilesDialog("Files to Import:"); },
         request(FileDialogKind::Open, "Files to Import:", AnyFileFilter,
                 {.hideReadOnly = true,
                  .allowMultiSelect = true,
                  .explorerStyle = true,
                  .longNames = true},
                 false)},
    };
    for (const DialogCase& c : cases) {
        // The record is cleared for each case, so exactly one request must come from each helper.
        platform.dialogs.clear();
        // Cancelling gives an empty text.
        EXPECT_EQ(c.open(), "") << c.label;
        ASSERT_EQ(platform.dialogs.size(), 1u) << c.label;
        const FileDialogRequest& asked = platform.dialogs.front();
        EXPECT_EQ(asked.kind, c.expected.kind) << c.label;
        EXPECT_EQ(asked.title, c.expected.title) << c.label;
        EXPECT_EQ(asked.filter, c.expected.filter) << c.label;
        // Every helper starts on the first filter.
        EXPECT_EQ(asked.filterIndex, 1) << c.label;
        EXPECT_EQ(asked.options, c.expected.options) << c.label;
        EXPECT_EQ(asked.initialFolder, c.expected.initialFolder) << c.label;
        EXPECT_EQ(asked.fileName, c.expected.fileName) << c.label;
    }
}

TEST_F(DialogsTest, SingleFileDialogsReturnTheChosenPath) {
    platform.answerDialog("/data/sales.txt");
    EXPECT_EQ(OpenFileDialog("File to Import:"), "/data/sales.txt");
    platform.answerDialog("/models/a.amm");
    EXPECT_EQ(OpenModelDialog(), "/models/a.amm");
    platform.answerDialog("/db/target.mdb");
    EXPECT_EQ(OpenDatabaseDialog(), "/db/target.mdb");
}

TEST_F(DialogsTest, SaveModelDialogAppendsAmmOnlyWhenNoDotStandsAnywhere) {
    struct Case {
        std::string chosen;
        std::string expected;
    };
    // A dot anywhere stops the suffix, even one in a folder name as in "C:\my.models\orders". An
    // empty answer stays empty.
    const Case cases[] = {
        {"C:\\models\\orders.amm", "C:\\models\\orders.amm"},
        {"C:\\models\\orders", "C:\\models\\orders.amm"},
        {"C:\\my.models\\orders", "C:\\my.models\\orders"},
        {"/models/orders.txt", "/models/orders.txt"},
        {"", ""},
    };
    for (const Case& c : cases) {
        platform.answerDialog(c.chosen);
        EXPECT_EQ(SaveModelDialog("orders"), c.expected) << c.chosen;
    }
}

TEST_F(DialogsTest, OpenFilesDialogGivesTheSourceFileListForm) {
    platform.answerDialog("C:\\data\\a.txt");
    EXPECT_EQ(OpenFilesDialog("t"), "C:\\data\\a.txt");

    // The inner braces build the list of chosen paths held in the scripted answer.
    platform.dialogAnswers.push_back({{"C:\\a.txt", "C:\\b.txt"}});
    // Several files give the first path in full and the rest by name only, each quoted and joined
    // by one space, so "C:\b.txt" becomes "b.txt".
    EXPECT_EQ(OpenFilesDialog("t"), "\"C:\\a.txt\" \"b.txt\"");

    platform.dialogAnswers.push_back({{"/data/a.txt", "/data/b.txt", "/data/c d.txt"}});
    EXPECT_EQ(OpenFilesDialog("t"), "\"/data/a.txt\" \"b.txt\" \"c d.txt\"");

    // An empty list of files gives an empty text, the same as a cancel.
    platform.dialogAnswers.push_back({{}});
    EXPECT_EQ(OpenFilesDialog("t"), "");
}

// A dialog that fails while open counts as cancelled.
class FailingDialogPlatform : public ScriptedPlatform {
public:
    // Every call throws AmError, so each helper must catch it and give an empty text.
    std::optional<std::vector<std::string>> fileDialog(const FileDialogRequest&) override {
        throw AmError(ErrorNumber::InvalidProcedureCall, "no dialog");
    }
};

TEST(DialogFailureTest, AFailingDialogGivesAnEmptyText) {
    FailingDialogPlatform platform;
    ScopedPlatform scope(platform);
    EXPECT_EQ(OpenFileDialog("x"), "");
    EXPECT_EQ(OpenModelDialog(), "");
    EXPECT_EQ(SaveModelDialog("orders"), "");
    EXPECT_EQ(OpenFilesDialog("x"), "");
}

} // namespace
