/*
 * Checks the console port of the platform interface, which has no windows. Message boxes are
 * written to the error stream given to ConsolePlatform and answered without a user. File dialogs
 * are cancelled with a note, help fails with an AmError, and wizard windows return at once. Also
 * checks that currentPlatform gives a ConsolePlatform whenever no port is installed.
 */
#include "platform/console/ConsolePlatform.h"
#include "platform/Platform.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

#include <sstream>

namespace ambrel {
namespace {

// The console port writes each message box to its error stream and answers it
// as a box closed without a button would be answered.
struct BoxCase {
    // The buttons shown, the answer expected from them, and the exact text the error stream must
    // hold afterwards.
    MessageButtons buttons;
    MessageAnswer answer;
    const char* written;
};

class ConsoleMessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ConsoleMessageBox, WritesTitleAndTextAndAnswersTheSafeNo) {
    std::ostringstream errors;
    ConsolePlatform console(errors);
    // The CR inside the text must come out as a newline in the stream. The stream line starts with
    // the title and a colon and ends with " -> " and the answer's name.
    EXPECT_EQ(console.messageBox("Save changes?\rAll of them?", "Ambrel", GetParam().buttons),
              GetParam().answer);
    EXPECT_EQ(errors.str(), GetParam().written);
}

// One case per button set: Ok answers OK, YesNo answers No, and YesNoCancel answers Cancel rather
// than No.
INSTANTIATE_TEST_SUITE_P(Buttons, ConsoleMessageBox,
                         ::testing::Values(BoxCase{MessageButtons::Ok, MessageAnswer::Ok,
                                                   "Ambrel: Save changes?\nAll of them? -> OK\n"},
                                           BoxCase{MessageButtons::YesNo, MessageAnswer::No,
                                                   "Ambrel: Save changes?\nAll of them? -> No\n"},
                                           BoxCase{
                                               MessageButtons::YesNoCancel, MessageAnswer::Cancel,
                                               "Ambrel: Save changes?\nAll of them? -> Cancel\n"}));

TEST(ConsolePlatform, CancelsEveryFileDialogAndSaysSo) {
    for (const FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save}) {
        std::ostringstream errors;
        ConsolePlatform console(errors);
        FileDialogRequest request;
        request.kind = kind;
        request.title = "File to Import:";
        request.fileName = "orders.amm";
        // nullopt means no file was chosen. Both dialog kinds write the same note, which repeats
        // the title with its own colon, hence the double colon.
        EXPECT_EQ(console.fileDialog(request), std::nullopt);
        EXPECT_EQ(errors.str(), "File to Import:: no file chosen (no window can be shown)\n");
    }
}

TEST(ConsolePlatform, CannotShowHelp) {
    std::ostringstream errors;
    ConsolePlatform console(errors);
    try {
        // Only the file path is checked in the error's description; the topic number is not looked
        // for.
        console.showHelp("/help/ambrel.html", 1018);
        FAIL() << "help was shown";
    } catch (const AmError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::InvalidProcedureCall);
        EXPECT_NE(error.description().find("/help/ambrel.html"), std::string::npos);
    }
}

TEST(ConsolePlatform, WizardWindowsCloseAtOnceAndStayTheSame) {
    std::ostringstream errors;
    ConsolePlatform console(errors);
    FixedWizardWindow& fixed = console.fixedWizardWindow();
    DelimitedWizardWindow& delimited = console.delimitedWizardWindow();
    fixed.ShowStart();
    fixed.ShowModifyFixed();
    // Setting a placement must have no visible effect; the empty error stream checked below covers
    // these calls as well.
    delimited.setPlacement({WindowState::Maximized, 0, 0, 9400, 7000});
    delimited.ShowNew();
    delimited.ShowModify();
    // Each call returns the same object, so the port keeps one window of each kind.
    EXPECT_EQ(&console.fixedWizardWindow(), &fixed);
    EXPECT_EQ(&console.delimitedWizardWindow(), &delimited);
    EXPECT_EQ(errors.str(), "");
}

TEST(ConsolePlatform, TextViewerOnlyRemembersItsFile) {
    std::ostringstream errors;
    ConsolePlatform console(errors);
    auto viewer = console.createTextViewer();
    EXPECT_EQ(viewer->FileName(), "");
    viewer->ShowInit(Variant::text("/data/log.txt"), Variant::integer(1));
    EXPECT_EQ(viewer->FileName(), "/data/log.txt");
    // Each createTextViewer call must give a new viewer, so the file name is held per viewer.
    EXPECT_NE(console.createTextViewer().get(), viewer.get());
}

TEST(ConsolePlatform, ClockGivesAPlausibleLocalTime) {
    std::ostringstream errors;
    ConsolePlatform console(errors);
    console.setBusyPointer(true);
    console.setBusyPointer(false);
    const LocalDateTime now = console.now();
    // The real clock's value is unknown, so only ranges are checked.
    EXPECT_GE(now.year, 2000);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LE(now.hour, 23);
    EXPECT_LE(now.minute, 59);
}

// A program without a composition root of its own reaches the console port,
// also after an installed port is taken back.
TEST(CurrentPlatform, IsTheConsolePortUntilAnotherIsInstalled) {
    EXPECT_NE(dynamic_cast<ConsolePlatform*>(&currentPlatform()), nullptr);
    std::ostringstream errors;
    ConsolePlatform installed(errors);
    setCurrentPlatform(&installed);
    EXPECT_EQ(&currentPlatform(), &installed);
    // Passing nullptr takes the installed port back. The fallback is again a ConsolePlatform but a
    // different object from installed.
    setCurrentPlatform(nullptr);
    EXPECT_NE(dynamic_cast<ConsolePlatform*>(&currentPlatform()), nullptr);
    EXPECT_NE(&currentPlatform(), &installed);
}

} // namespace
} // namespace ambrel
