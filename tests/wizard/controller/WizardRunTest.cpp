/*
 * Runs AmModelNew::Start against a scripted platform and checks the caller's AmModel afterwards;
 * the platform's file dialog, message boxes and window scripts stand in for the user. A run moves
 * between pages by the NextForm each window script leaves. A save step writes the working model
 * back to the caller's model and marks it dirty, while "None" or an unknown step ends the run with
 * the caller's model as it was. The parameterized suites cover the default names derived from the
 * source path, the window modify opens for each import type, each cancel path, the question asked
 * when the source file is missing, and the FileLineCount the start page sees.
 */
#include "WizardScripts.h"
#include "tests/support/TempFolder.h"

#include "platform/testing/ScriptedPlatform.h"
#include "wizard/controller/AmModelNew.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

using Calls = std::vector<std::string>;

// The text must match word for word; SourceQuestion also checks its title and its YesNoCancel
// buttons.
const std::string NoSourceQuestion =
    "Source file not specified or not found, do you want to select a source file?";

class WizardRun : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    ScopedPlatform installed{platform};
    TempFolder folder;
    // Three lines, each ending in CR LF, which the reader counts as four lines, as
    // YesThenSourceChosen expects.
    const std::string source = folder.write("sales.txt", "line 0\r\nline 1\r\nline 2\r\n");
    // amm is the caller's model; the tests check what Start writes back to it and when it leaves
    // it alone.
    AmModel amm;
    AmModelNew wizard;
};

TEST_F(WizardRun, NewFixedModelIsSavedWithDefaultNames) {
    platform.answerDialog(source);
    platform.fixedWindow.onShowStart = closeWith("FixedSave");

    EXPECT_TRUE(wizard.Start("NEW", amm));

    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(platform.dialogs[0].title, "File to Import:");
    EXPECT_EQ(platform.fixedWindow.calls, Calls{"ShowStart"});
    // Both windows are given the controller, even though only the fixed start page is shown.
    EXPECT_EQ(platform.fixedWindow.controller, &wizard);
    EXPECT_EQ(platform.delimitedWindow.controller, &wizard);
    EXPECT_EQ(platform.busyPointer, std::vector<bool>{false});
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(amm.SourceFile, source);
    // The model file goes beside the source with the .amm extension, while the log and database
    // names carry only the table name.
    EXPECT_EQ(amm.ModelFile, folder.file("sales.amm"));
    EXPECT_EQ(amm.DestTable, "sales");
    EXPECT_EQ(amm.LogFile, "sales.log");
    EXPECT_EQ(amm.DestDBFile, "sales.mdb");
    EXPECT_EQ(amm.ImportType, "F");
    EXPECT_TRUE(amm.IsDirty);
}

TEST_F(WizardRun, NewDelimitedModelIsSavedThroughTheStartPage) {
    platform.answerDialog(source);
    platform.fixedWindow.onShowStart = startPageChoosesDelimited();
    // This edit reaches amm only because the script then chooses the save step DelimSave.
    platform.delimitedWindow.onShowNew = [](AmModelNew& w) {
        w.model().Delimiter_FR = "{TAB}";
        w.NextForm = "DelimSave";
    };

    EXPECT_TRUE(wizard.Start("NEW", amm));

    EXPECT_EQ(platform.fixedWindow.calls, Calls{"ShowStart"});
    EXPECT_EQ(platform.delimitedWindow.calls, Calls{"ShowNew"});
    EXPECT_EQ(amm.ImportType, "D");
    EXPECT_EQ(amm.Delimiter_FR, "{TAB}");
    EXPECT_EQ(amm.DestTable, "sales");
    EXPECT_TRUE(amm.IsDirty);
}

TEST_F(WizardRun, CancelledSourceDialogShowsNoWindow) {
    platform.cancelDialog();
    amm.DestTable = "kept";

    // A cancelled file dialog makes Start return false before any window opens, so amm keeps the
    // DestTable set above and stays clean.
    EXPECT_FALSE(wizard.Start("NEW", amm));

    EXPECT_TRUE(platform.fixedWindow.calls.empty());
    EXPECT_TRUE(platform.delimitedWindow.calls.empty());
    EXPECT_EQ(amm.DestTable, "kept");
    EXPECT_FALSE(amm.IsDirty);
}

TEST_F(WizardRun, FailureInsideAWindowReachesTheCaller) {
    platform.answerDialog(source);
    platform.fixedWindow.onShowStart = [](AmModelNew&) {
        throw AmError(ErrorNumber::InvalidProcedureCall, "page failed");
    };
    // Start lets the AmError through without marking amm dirty.
    EXPECT_THROW(wizard.Start("NEW", amm), AmError);
    EXPECT_FALSE(amm.IsDirty);
}

// The names a new model gets from its source file when it is saved.
struct DefaultNamesCase {
    // source is the path the file dialog returns; modelFile and destTable are what saving derives
    // from it.
    std::string source;
    std::string modelFile;
    std::string destTable;
    friend void PrintTo(const DefaultNamesCase& c, std::ostream* os) { *os << c.source; }
};

class DefaultNames : public WizardRun, public ::testing::WithParamInterface<DefaultNamesCase> {};

TEST_P(DefaultNames, ComeFromTheSourceFolderAndName) {
    const DefaultNamesCase& c = GetParam();
    platform.answerDialog(c.source);
    platform.fixedWindow.onShowStart = closeWith("FixedSave");

    ASSERT_TRUE(wizard.Start("NEW", amm));

    EXPECT_EQ(amm.SourceFile, c.source);
    EXPECT_EQ(amm.ModelFile, c.modelFile);
    EXPECT_EQ(amm.DestTable, c.destTable);
    // LogFile and DestDBFile are the table name with .log and .mdb added, and no folder.
    EXPECT_EQ(amm.LogFile, c.destTable + ".log");
    EXPECT_EQ(amm.DestDBFile, c.destTable + ".mdb");
}

// "C:\data.old\sales" keeps the dot in its folder name and gets sales.amm. "report.old.txt" loses
// only its last extension, giving table report.old. A name with no extension just gains .amm, and
// both backslash and slash end the folder part.
INSTANTIATE_TEST_SUITE_P(
    SaveStep, DefaultNames,
    ::testing::Values(DefaultNamesCase{"C:\\data\\sales.txt", "C:\\data\\sales.amm", "sales"},
                      DefaultNamesCase{"sales", "sales.amm", "sales"},
                      DefaultNamesCase{"C:\\data.old\\sales", "C:\\data.old\\sales.amm", "sales"},
                      DefaultNamesCase{"report.old.txt", "report.old.amm", "report.old"},
                      DefaultNamesCase{"/srv/in/report.txt", "/srv/in/report.amm", "report"}));

// Modifying shows the window that fits the model's import type.
struct ModifyCase {
    std::string importType;
    Calls fixedCalls;
    Calls delimitedCalls;
    std::string saveStep;
    friend void PrintTo(const ModifyCase& c, std::ostream* os) {
        *os << "ImportType '" << c.importType << "'";
    }
};

class ModifyByImportType : public WizardRun, public ::testing::WithParamInterface<ModifyCase> {};

TEST_P(ModifyByImportType, SavesAnUnchangedModelAsDirty) {
    const ModifyCase& c = GetParam();
    amm.ImportType = c.importType;
    amm.SourceFile = source;
    amm.ModelFile = "C:\\models\\orders.amm";
    amm.DestTable = "orders";
    // The same save script is set on both windows, so the calls lists alone show which window
    // Start chose.
    platform.fixedWindow.onShowModifyFixed = closeWith(c.saveStep);
    platform.delimitedWindow.onShowModify = closeWith(c.saveStep);

    EXPECT_TRUE(wizard.Start("MODIFY", amm));

    EXPECT_EQ(platform.fixedWindow.calls, c.fixedCalls);
    EXPECT_EQ(platform.delimitedWindow.calls, c.delimitedCalls);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_EQ(amm.ImportType, c.importType);
    EXPECT_EQ(amm.ModelFile, "C:\\models\\orders.amm");
    EXPECT_EQ(amm.DestTable, "orders");
    // Saving marks amm dirty even when the window changed nothing.
    EXPECT_TRUE(amm.IsDirty);
    // When modify opened the delimited window, that window was given one placement: maximized at
    // 0, 0, with size 9400 by 7000.
    if (!c.delimitedCalls.empty()) {
        ASSERT_EQ(platform.delimitedWindow.placements.size(), 1u);
        const WindowPlacement& p = platform.delimitedWindow.placements[0];
        EXPECT_EQ(p.state, WindowState::Maximized);
        EXPECT_EQ(std::vector<int>({p.left, p.top, p.width, p.height}),
                  std::vector<int>({0, 0, 9400, 7000}));
    }
}

// Only an ImportType of exactly "F" opens the fixed field page; "D", an empty type and lower-case
// "f" all open the delimited modify window.
INSTANTIATE_TEST_SUITE_P(StateLoop, ModifyByImportType,
                         ::testing::Values(ModifyCase{"F", {"ShowModifyFixed"}, {}, "FixedSave"},
                                           ModifyCase{"D", {}, {"ShowModify"}, "DelimSave"},
                                           ModifyCase{"", {}, {"ShowModify"}, "DelimSave"},
                                           ModifyCase{"f", {}, {"ShowModify"}, "DelimSave"}));

// Every way out without a save step leaves the caller's model as it was,
// whatever the pages did to the working model.
struct CancelCase {
    const char* name;
    std::string what;
    std::string importType;
    // callerDirty is the dirty flag amm has before Start, and it must survive the cancel whether
    // it is true or false.
    bool callerDirty;
    void (*script)(ScriptedPlatform&);
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class CancelPath : public WizardRun, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelPath, LeavesTheCallersModelUntouched) {
    const CancelCase& c = GetParam();
    amm.SourceFile = source;
    amm.DestTable = "orders";
    amm.ImportType = c.importType;
    amm.IsDirty = c.callerDirty;
    // The dialog answer matters only to the NEW cases; the MODIFY cases already have an existing
    // source.
    platform.answerDialog(source);
    c.script(platform);

    EXPECT_FALSE(wizard.Start(c.what, amm));

    // At least one window was shown, so each cancel happens inside a page and not before one.
    EXPECT_FALSE(platform.fixedWindow.calls.empty() && platform.delimitedWindow.calls.empty());
    EXPECT_EQ(amm.DestTable, "orders");
    // The caller's model had no fields before Start and still has none.
    EXPECT_EQ(amm.FieldCount, 0);
    EXPECT_EQ(amm.ImportType, c.importType);
    EXPECT_EQ(amm.IsDirty, c.callerDirty);
}

INSTANTIATE_TEST_SUITE_P(
    StateLoop, CancelPath,
    ::testing::Values(CancelCase{"StartPageHidden", "NEW", "F", false,
                                 [](ScriptedPlatform& p) {
                                     // Hiding the start page leaves the "None" the loop set.
                                     p.fixedWindow.onShowStart = [](AmModelNew& w) {
                                         // The working model is edited, but the edit is never
                                         // saved.
                                         w.model().DestTable = "edited";
                                     };
                                 }},
                      CancelCase{"MarkerPageCancel", "NEW", "F", true,
                                 [](ScriptedPlatform& p) {
                                     p.fixedWindow.onShowStart = editThenCloseWith("None");
                                 }},
                      CancelCase{"DelimitedCancelAfterStartPage", "NEW", "F", false,
                                 [](ScriptedPlatform& p) {
                                     p.fixedWindow.onShowStart = startPageChoosesDelimited();
                                     p.delimitedWindow.onShowNew = editThenCloseWith("None");
                                 }},
                      CancelCase{"UnknownStepEndsTheLoop", "NEW", "F", false,
                                 [](ScriptedPlatform& p) {
                                     // "Later" is no step the run knows, and it ends the run just
                                     // as "None" does.
                                     p.fixedWindow.onShowStart = editThenCloseWith("Later");
                                 }},
                      CancelCase{"FieldPageCancel", "MODIFY", "F", true,
                                 [](ScriptedPlatform& p) {
                                     p.fixedWindow.onShowModifyFixed = editThenCloseWith("None");
                                 }},
                      CancelCase{"DelimitedModifyCancel", "MODIFY", "D", false,
                                 [](ScriptedPlatform& p) {
                                     p.delimitedWindow.onShowModify = editThenCloseWith("None");
                                 }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// Modifying a model whose source file is missing asks for one first.
struct SourceQuestionCase {
    const char* name;
    MessageAnswer answer;
    // When false, the file dialog that follows Yes is left unanswered, and it then counts as
    // cancelled.
    bool dialogPicksSource;
    bool windowShown;
    // This is the line count the modify window sees: 4 for the written source, or 1 when the
    // window runs without a source.
    std::int32_t fileLineCount;
    friend void PrintTo(const SourceQuestionCase& c, std::ostream* os) { *os << c.name; }
};

class SourceQuestion : public WizardRun,
                       public ::testing::WithParamInterface<SourceQuestionCase> {};

TEST_P(SourceQuestion, FollowsTheAnswer) {
    const SourceQuestionCase& c = GetParam();
    // gone.txt is named but never written, so the source is missing.
    const std::string missing = folder.file("gone.txt");
    amm.SourceFile = missing;
    platform.messageAnswers.push_back(c.answer);
    if (c.dialogPicksSource)
        platform.answerDialog(source);
    // The -1 and the empty string stay if the window never runs.
    std::int32_t seenLineCount = -1;
    std::string seenSource;
    platform.fixedWindow.onShowModifyFixed = [&](AmModelNew& w) {
        seenLineCount = w.FileLineCount;
        seenSource = w.model().SourceFile;
        w.NextForm = "FixedSave";
    };

    EXPECT_EQ(wizard.Start("MODIFY", amm), c.windowShown);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0],
              (RecordedMessage{NoSourceQuestion, "Ambrel", MessageButtons::YesNoCancel}));
    // The file dialog opens only after Yes, and it has the same title as in a new run.
    EXPECT_EQ(platform.dialogs.size(), c.answer == MessageAnswer::Yes ? 1u : 0u);
    for (const FileDialogRequest& request : platform.dialogs)
        EXPECT_EQ(request.title, "File to Import:");
    EXPECT_EQ(platform.fixedWindow.calls.size(), c.windowShown ? 1u : 0u);
    if (c.windowShown) {
        EXPECT_EQ(seenLineCount, c.fileLineCount);
        // After No, the window keeps the missing source name and still runs, on a reader holding
        // one empty line.
        EXPECT_EQ(seenSource, c.dialogPicksSource ? source : missing);
        // The save step writes the source the window saw back into amm.
        EXPECT_EQ(amm.SourceFile, seenSource);
    } else {
        // With no window shown, amm keeps the missing source and stays clean.
        EXPECT_EQ(amm.SourceFile, missing);
        EXPECT_FALSE(amm.IsDirty);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ModifyWithoutSource, SourceQuestion,
    ::testing::Values(SourceQuestionCase{"Cancel", MessageAnswer::Cancel, false, false, 0},
                      SourceQuestionCase{"YesThenDialogCancelled", MessageAnswer::Yes, false, false,
                                         0},
                      SourceQuestionCase{"YesThenSourceChosen", MessageAnswer::Yes, true, true, 4},
                      SourceQuestionCase{"NoRunsWithoutLines", MessageAnswer::No, false, true, 1}),
    [](const ::testing::TestParamInfo<SourceQuestionCase>& info) {
        return std::string(info.param.name);
    });

// A default AmModel has no source file either, so modify asks the same question, and Cancel ends
// the run with no window shown.
TEST_F(WizardRun, ModifyOfTheEmptyModelAsksForASourceFirst) {
    platform.messageAnswers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(wizard.Start("MODIFY", amm));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, NoSourceQuestion);
    EXPECT_TRUE(platform.fixedWindow.calls.empty());
}

// FileLineCount: the lines of the file, at most the 2000-line window.
struct LineCountCase {
    const char* name;
    std::string content;
    std::int32_t fileLineCount;
    friend void PrintTo(const LineCountCase& c, std::ostream* os) { *os << c.name; }
};

class LineCount : public WizardRun, public ::testing::WithParamInterface<LineCountCase> {};

TEST_P(LineCount, FollowsTheReader) {
    const LineCountCase& c = GetParam();
    platform.answerDialog(folder.write("source.txt", c.content));
    std::int32_t seen = -1;
    // The script sets no NextForm and only records the count, so the result of Start is not
    // checked.
    platform.fixedWindow.onShowStart = [&](AmModelNew& w) { seen = w.FileLineCount; };

    wizard.Start("NEW", amm);

    EXPECT_EQ(seen, c.fileLineCount);
}

// Each line ends with CR LF, so count lines give the reader count + 1 lines, the last of them
// empty.
std::string manyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// Three lines with a trailing line end give 4, a bare "abc" gives 1 and an empty file gives 1.
// 1500 lines give 1501, and 5000 lines are cut to the 2000-line window.
INSTANTIATE_TEST_SUITE_P(
    StartStep5, LineCount,
    ::testing::Values(LineCountCase{"ThreeLinesWithLineEnd", "a\r\nb\r\nc\r\n", 4},
                      LineCountCase{"OneLineWithoutLineEnd", "abc", 1},
                      LineCountCase{"EmptyFile", "", 1},
                      LineCountCase{"WithinTheWindow", manyLines(1500), 1501},
                      LineCountCase{"LongerThanTheWindow", manyLines(5000), 2000}),
    [](const ::testing::TestParamInfo<LineCountCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
} // namespace ambrel::testing
