/*
 * Checks SysCmd, the designer's string-named command entry point, as it reads the form caption,
 * shows help, asks file dialogs and opens text viewers. A ScriptedPlatform, installed for the
 * fixture's lifetime, records every dialog, message, help request and viewer shown, and it replays
 * the answers queued on it. The process-wide settings are reset before and after each test, so a
 * software name or help file set in one test never reaches the next. Two parameterised suites
 * list, per dialog command and per viewer argument pair, what the platform must be asked and what
 * SysCmd must return.
 */
#include <ambrel/Ambrel.h>

#include "platform/testing/ScriptedPlatform.h"
#include "services/ProcessSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>

namespace ambrel {
namespace {

using testing::ScopedPlatform;
using testing::ScriptedPlatform;

// Each filter is a pipe-separated list of description and pattern pairs, in the order the dialog
// shows them.
const char* const AnyFileFilter = "All Files (*.*)|*.*|Text Files (*.txt)|*.txt";
const char* const ModelFilter =
    "Ambrel Models (*.amm)|*.amm|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
const char* const DatabaseFilter = "Access Databases (*.mdb)|*.mdb|All Files (*.*)|*.*";

class SysCmdTest : public ::testing::Test {
protected:
    // processSettings() is shared by the whole process, so it is cleared at both ends of every
    // test.
    SysCmdTest() { processSettings() = {}; }
    ~SysCmdTest() override { processSettings() = {}; }

    ScriptedPlatform platform;
    // Declared after platform, so it is built after the platform it installs and destroyed before
    // it.
    ScopedPlatform scoped{platform};
    Ambrel designer;
};

TEST_F(SysCmdTest, FormCaptionBeforeInitializeIsAnEmptyText) {
    // Without Initialize no software name is stored, so the caption is empty text rather than an
    // empty Variant.
    EXPECT_EQ(designer.SysCmd("FormCaption"), Variant::text(""));
}

TEST_F(SysCmdTest, FormCaptionGivesTheStoredSoftwareName) {
    // The second argument is the name that the caption later reports.
    designer.Initialize("key", "Sales Importer", std::filesystem::current_path().string(), "");
    EXPECT_EQ(designer.SysCmd("FormCaption"), Variant::text("Sales Importer"));
}

TEST_F(SysCmdTest, UnknownCommandsGiveAnEmptyVariantAndDoNothing) {
    processSettings().softwareName = "Sales Importer";
    // Command names compare exactly. A different letter case, a trailing space, an empty text and
    // each of the non-text values here all fall through to the empty Variant.
    for (const Variant& cmd :
         {Variant("formcaption"), Variant("FormCaption "), Variant(""), Variant(),
          Variant::missing(), Variant::integer(3), Variant::boolean(true)}) {
        EXPECT_EQ(designer.SysCmd(cmd), Variant()) << cmd.asText();
    }
    // An unknown command must not touch the platform at all.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_TRUE(platform.helpShown.empty());
    EXPECT_TRUE(platform.viewerShows.empty());
}

TEST_F(SysCmdTest, HelpContentsShowsTheContentsAndGivesAnEmptyVariant) {
    processSettings().helpFile = "/help/ambrel.html";
    EXPECT_EQ(designer.SysCmd("HelpContents"), Variant());
    ASSERT_EQ(platform.helpShown.size(), 1u);
    // Contents is asked for with no topic, which the empty optional shows.
    EXPECT_EQ(platform.helpShown[0], (testing::RecordedHelp{"/help/ambrel.html", std::nullopt}));

    // A help failure is not turned into a result: the call still gives an empty Variant, and the
    // request is still recorded.
    platform.helpFailure = "Help file not found";
    EXPECT_EQ(designer.SysCmd("HelpContents"), Variant());
    EXPECT_EQ(platform.helpShown.size(), 2u);
}

// One dialog command: what it asks the dialog and what it makes of the answer.
struct DialogCase {
    const char* name;
    const char* cmd;
    // First argument passed to SysCmd. For some commands it becomes the dialog title; for the save
    // command it becomes the proposed file name.
    Variant arg1;
    FileDialogKind kind;
    const char* title;
    const char* filter;
    const char* proposedName;
    // Queued dialog answer: nullopt scripts a cancel, and a vector lists the chosen files.
    std::optional<std::vector<std::string>> answer;
    // Text that SysCmd must return; a cancel gives empty text.
    const char* result;
    // Makes gtest print a failing case by its name instead of a byte dump.
    friend void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
};

class SysCmdDialogTest : public SysCmdTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(SysCmdDialogTest, AsksTheDialogAndGivesItsAnswerAsText) {
    const DialogCase& c = GetParam();
    platform.dialogAnswers.push_back(c.answer);

    EXPECT_EQ(designer.SysCmd(c.cmd, c.arg1), Variant::text(c.result));

    ASSERT_EQ(platform.dialogs.size(), 1u);
    const FileDialogRequest& request = platform.dialogs[0];
    EXPECT_EQ(request.kind, c.kind);
    EXPECT_EQ(request.title, c.title);
    EXPECT_EQ(request.filter, c.filter);
    // Every dialog command preselects the first filter.
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.fileName, c.proposedName);
}

using Files = std::vector<std::string>;
const auto Open = FileDialogKind::Open;
const auto Save = FileDialogKind::Save;

// Each instance is named after its case, so a failure reads as
// Commands/SysCmdDialogTest.AsksTheDialogAndGivesItsAnswerAsText/OpenMultiTwoFiles. The save
// command adds .amm to an answer that lacks it. With several files chosen, the result quotes the
// first full path and then each further file by its bare name, for example "C:\data\a.txt"
// "b.txt". A single file comes back unquoted.
INSTANTIATE_TEST_SUITE_P(
    Commands, SysCmdDialogTest,
    ::testing::Values(
        DialogCase{"OpenDB", "ComDlg_FileOpenDB", Variant::missing(), Open, "Select Database File",
                   DatabaseFilter, "", Files{"C:\\db\\sales.mdb"}, "C:\\db\\sales.mdb"},
        DialogCase{"OpenDBCancelled", "ComDlg_FileOpenDB", Variant::missing(), Open,
                   "Select Database File", DatabaseFilter, "", std::nullopt, ""},
        DialogCase{"Open", "ComDlg_FileOpen", Variant("Pick a report"), Open, "Pick a report",
                   AnyFileFilter, "", Files{"/data/report.txt"}, "/data/report.txt"},
        DialogCase{"OpenWithoutTitleCancelled", "ComDlg_FileOpen", Variant::missing(), Open, "",
                   AnyFileFilter, "", std::nullopt, ""},
        DialogCase{"OpenModel", "ComDlg_FileOpenModel", Variant::missing(), Open,
                   "Select Model to Load", ModelFilter, "", Files{"/models/sales.amm"},
                   "/models/sales.amm"},
        DialogCase{"OpenModelCancelled", "ComDlg_FileOpenModel", Variant::missing(), Open,
                   "Select Model to Load", ModelFilter, "", std::nullopt, ""},
        DialogCase{"SaveModelAddsExtension", "ComDlg_FileSaveModel", Variant("orders"), Save,
                   "Save Model", ModelFilter, "orders", Files{"C:\\models\\orders"},
                   "C:\\models\\orders.amm"},
        DialogCase{"SaveModelCancelled", "ComDlg_FileSaveModel", Variant("orders.amm"), Save,
                   "Save Model", ModelFilter, "orders.amm", std::nullopt, ""},
        DialogCase{"OpenMultiOneFile", "ComDlg_FileOpenMulti", Variant("Source files"), Open,
                   "Source files", AnyFileFilter, "", Files{"C:\\data\\a.txt"}, "C:\\data\\a.txt"},
        DialogCase{"OpenMultiTwoFiles", "ComDlg_FileOpenMulti", Variant("Source files"), Open,
                   "Source files", AnyFileFilter, "", Files{"C:\\data\\a.txt", "C:\\data\\b.txt"},
                   "\"C:\\data\\a.txt\" \"b.txt\""},
        DialogCase{"OpenMultiCancelled", "ComDlg_FileOpenMulti", Variant("Source files"), Open,
                   "Source files", AnyFileFilter, "", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SysCmdTest, MultiSelectAllowsSeveralFiles) {
    designer.SysCmd("ComDlg_FileOpenMulti", "Source files");
    ASSERT_EQ(platform.dialogs.size(), 1u);
    // Only the multi command is checked here for the multi-select option.
    EXPECT_TRUE(platform.dialogs[0].options.allowMultiSelect);
}

// "ViewTextFile" hands its first two arguments to a new viewer's ShowInit and
// answers the name the viewer holds afterwards.
struct ViewCase {
    const char* name;
    Variant fileName;
    Variant modal;
    std::optional<std::string> viewerName; // scripted FileName after ShowInit
    // Expected text. With no scripted name, the viewer reports the name it was opened with, so a
    // missing or empty name gives empty text.
    const char* result;
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class SysCmdViewTest : public SysCmdTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(SysCmdViewTest, GivesTheViewersFileName) {
    const ViewCase& c = GetParam();
    // Only a queued name replaces what the scripted viewer reports after ShowInit.
    if (c.viewerName)
        platform.viewerFileNames.push_back(*c.viewerName);

    EXPECT_EQ(designer.SysCmd("ViewTextFile", c.fileName, c.modal), Variant::text(c.result));

    ASSERT_EQ(platform.viewerShows.size(), 1u);
    // Both arguments reach ShowInit unchanged, including a missing modal flag.
    EXPECT_EQ(platform.viewerShows[0], (testing::RecordedShowInit{c.fileName, c.modal}));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, SysCmdViewTest,
    ::testing::Values(ViewCase{"NameMissing", Variant::missing(), Variant::missing(), std::nullopt,
                               ""},
                      ViewCase{"NameEmpty", Variant(""), Variant::missing(), std::nullopt, ""},
                      ViewCase{"ModelessByDefault", Variant("/data/a.txt"), Variant::missing(),
                               std::nullopt, "/data/a.txt"},
                      ViewCase{"ModelessByZero", Variant("/data/a.txt"), Variant::integer(0),
                               std::nullopt, "/data/a.txt"},
                      ViewCase{"ModalAfterSaveAs", Variant("/data/a.txt"), Variant::integer(1),
                               std::string("/data/b.txt"), "/data/b.txt"},
                      ViewCase{"ModalAfterNew", Variant("/data/a.txt"), Variant::integer(1),
                               std::string(""), ""}));

TEST_F(SysCmdTest, EveryCallOpensANewViewer) {
    // Two calls give two ShowInit records, so no viewer is reused between calls.
    designer.SysCmd("ViewTextFile", "/data/a.txt");
    designer.SysCmd("ViewTextFile", "/data/b.txt");
    EXPECT_EQ(platform.viewerShows.size(), 2u);
}

// A viewer that fails while it opens.
class ThrowingViewer : public TextViewer {
public:
    // Throws a standard exception from inside ShowInit, so FileName is never reached.
    void ShowInit(const Variant&, const Variant&) override { throw std::bad_alloc(); }
    std::string FileName() const override { return "never read"; }
};

TEST_F(SysCmdTest, AFailingViewerReachesTheHostAsAnEmptyVariant) {
    platform.textViewerFactory = [] { return std::make_unique<ThrowingViewer>(); };
    // SysCmd catches the standard exception and answers the host with an empty Variant.
    EXPECT_EQ(designer.SysCmd("ViewTextFile", "/data/a.txt", Variant::integer(1)), Variant());

    // Here the failure comes earlier, from the factory itself, and as an AmError. The result is
    // the same empty Variant.
    platform.textViewerFactory = []() -> std::unique_ptr<TextViewer> {
        throw AmError(ErrorNumber::InvalidProcedureCall, "no windows");
    };
    EXPECT_EQ(designer.SysCmd("ViewTextFile", "/data/a.txt"), Variant());
}

} // namespace
} // namespace ambrel
