/*
 * Drives one frmTextEditor window through its File menu and checks what the user and the scripted
 * platform see. It covers the menu layout, the plain fixed-pitch text area, the caption,
 * byte-exact saving, failed saves and opens, dialog requests, layout on resize and closing. Each
 * test loads a file from the fixture's scratch folder with ShowInit and fires menu items by object
 * name. It then compares the file on disk, the text area, and the messages and dialogs the
 * platform recorded. The window is created with new and left for the fixture to delete.
 */
#include "ViewerFixture.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>

namespace ambrel {
namespace {

class TextEditorTest : public ViewerFixture {
protected:
    // Finds the text widget by the object name the editor gives it.
    QPlainTextEdit& textArea() { return *editor.findChild<QPlainTextEdit*>("RichTextBox1"); }
    // Fires a menu item as a click would, looked up by its action's object name such as
    // mnuFileSave.
    void trigger(const char* item) { editor.findChild<QAction*>(item)->trigger(); }

    // Deleted with the other viewer windows by the fixture.
    frmTextEditor& editor = *new frmTextEditor;
};

TEST_F(TextEditorTest, FileMenuHasItsItemsShortcutsAndSeparators) {
    const QMenu* file = editor.findChild<QMenu*>("mnuFile");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), "&File");

    struct Item {
        const char* caption;
        QKeySequence shortcut;
    };
    // An empty caption marks a separator. Separators are also checked for empty text and no
    // shortcut.
    const std::vector<Item> expected = {{"&New", {}},     {"&Open", QKeySequence("Ctrl+O")},
                                        {"", {}},         {"&Save", QKeySequence("Ctrl+S")},
                                        {"Save &As", {}}, {"", {}},
                                        {"E&xit", {}}};
    const QList<QAction*> actions = file->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i)];
        // Streaming i labels each failure with the item's position in the menu.
        EXPECT_EQ(action->isSeparator(), expected[i].caption[0] == '\0') << i;
        EXPECT_EQ(action->text(), expected[i].caption) << i;
        EXPECT_EQ(action->shortcut(), expected[i].shortcut) << i;
    }
}

TEST_F(TextEditorTest, TextAreaIsPlainTextInTheFixedPitchFont) {
    // The markup-like content proves the text is neither read as HTML nor as RTF. The expected
    // text shows that CRLF pairs become single newlines in the editor.
    const std::string name = write("page.txt", "<b>not bold</b>\r\n{\\rtf1 not rich}\r\n");
    editor.ShowInit(Variant(name), Variant::integer(0));

    EXPECT_EQ(textArea().toPlainText(), "<b>not bold</b>\n{\\rtf1 not rich}\n");
    EXPECT_TRUE(QFontInfo(textArea().font()).fixedPitch());
    EXPECT_EQ(textArea().font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

TEST_F(TextEditorTest, CaptionNamesTheFileLiterally) {
    EXPECT_EQ(editor.windowTitle(), "Text Editor");
    // The file name itself contains "<i>" and "[*]", so the caption must show both literally, not
    // as markup and not as the modified-window placeholder.
    const std::string name = write("<i>[*]report.txt", "x");
    editor.ShowInit(Variant(name), Variant::integer(0));
    const QString shown = "Text Editor - " + QString::fromStdString(name);
    // A window title reads "[*]" as a placeholder unless it is doubled.
    EXPECT_EQ(editor.windowTitle(), QString(shown).replace("[*]", "[*][*]"));
    // New drops the file name, so the caption returns to the bare title.
    trigger("mnuFileNew");
    EXPECT_EQ(editor.windowTitle(), "Text Editor");
}

// Every byte of a Windows-1252 file, with each kind of uniform line end,
// is written back unchanged.
TEST_F(TextEditorTest, SaveWritesBackTheBytesLoaded) {
    // Every byte value except CR and LF, so the only line ends in the file are the ones lineEnd
    // adds.
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            everyByte += static_cast<char>(b);
    }
    // Each pass reuses the same window and file name, and ShowInit reloads the file each time.
    for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
        const std::string bytes = "first" + lineEnd + everyByte + lineEnd + lineEnd + "last";
        const std::string name = write("bytes.txt", bytes);
        editor.ShowInit(Variant(name), Variant::integer(0));
        // The file on disk is emptied before saving, so matching bytes afterwards prove Save wrote
        // them back rather than leaving the old file in place.
        write("bytes.txt", "");
        trigger("mnuFileSave");
        EXPECT_EQ(read("bytes.txt"), bytes);
    }
    // None of the three passes raised an error box.
    EXPECT_TRUE(platform.messages.empty());
}

// After New there is no file name, so Save reports a path error and leaves the window, typed text
// and caption as they were.
TEST_F(TextEditorTest, SaveRightAfterNewFailsAndKeepsTheWindow) {
    editor.ShowInit(Variant(write("a.txt", "abc")), Variant::integer(0));
    trigger("mnuFileNew");
    textArea().setPlainText("typed text");
    trigger("mnuFileSave");

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], errorBox("Path/File access error: no file name"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(textArea().toPlainText(), "typed text");
    EXPECT_EQ(editor.windowTitle(), "Text Editor");
}

TEST_F(TextEditorTest, SaveOnAReadOnlyFileFailsAndKeepsTheText) {
    const std::string name = write("ro.txt", "original");
    // Owner read only, so the save is refused with Permission denied and the file keeps its
    // content.
    std::filesystem::permissions(name, std::filesystem::perms::owner_read);
    editor.ShowInit(Variant(name), Variant::integer(0));
    textArea().setPlainText("changed");
    trigger("mnuFileSave");

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], errorBox("Permission denied: '" + name + "'"));
    EXPECT_EQ(textArea().toPlainText(), "changed");
    EXPECT_EQ(read("ro.txt"), "original");
    EXPECT_TRUE(editor.isVisible());
}

// Both dialogs start on the current file name and leave title, filter and starting folder unset.
TEST_F(TextEditorTest, DialogsStartOnTheCurrentNameWithoutTitleFilterOrFolder) {
    const std::string name = write("a.txt", "abc");
    editor.ShowInit(Variant(name), Variant::integer(0));
    trigger("mnuFileOpen");
    trigger("mnuFileSaveAs");

    ASSERT_EQ(platform.dialogs.size(), 2u);
    EXPECT_EQ(platform.dialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(platform.dialogs[1].kind, FileDialogKind::Save);
    for (const FileDialogRequest& request : platform.dialogs) {
        EXPECT_EQ(request.fileName, name);
        EXPECT_EQ(request.title, "");
        EXPECT_EQ(request.filter, "");
        EXPECT_EQ(request.initialFolder, std::nullopt);
    }
}

// No answer is queued with answerDialog here; the test treats that as the user cancelling, both
// with no file loaded and after loading one.
TEST_F(TextEditorTest, OpenCancelledChangesNothing) {
    trigger("mnuFileOpen");
    EXPECT_EQ(editor.FileName, "");
    EXPECT_EQ(editor.windowTitle(), "Text Editor");

    const std::string name = write("a.txt", "abc");
    editor.ShowInit(Variant(name), Variant::integer(0));
    textArea().setPlainText("edited");
    trigger("mnuFileOpen");
    EXPECT_EQ(editor.FileName, name);
    EXPECT_EQ(textArea().toPlainText(), "edited");
    EXPECT_TRUE(platform.messages.empty());
}

// A failed open still adopts the name tried. FileName and the caption show gone.txt while the text
// area keeps the previous file's text.
TEST_F(TextEditorTest, OpenReplacesTheTextOrShowsTheNameTried) {
    editor.ShowInit(Variant(write("a.txt", "first")), Variant::integer(0));
    platform.answerDialog(write("b.txt", "second"));
    trigger("mnuFileOpen");
    EXPECT_EQ(textArea().toPlainText(), "second");
    EXPECT_EQ(editor.windowTitle(), "Text Editor - " + QString::fromStdString(path("b.txt")));

    platform.answerDialog(path("gone.txt"));
    trigger("mnuFileOpen");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], errorBox("File not found: '" + path("gone.txt") + "'"));
    EXPECT_EQ(textArea().toPlainText(), "second");
    EXPECT_EQ(editor.FileName, path("gone.txt"));
    EXPECT_EQ(editor.windowTitle(), "Text Editor - " + QString::fromStdString(path("gone.txt")));
}

// Save As copies the text with its CRLF ends to the new name and makes that name current. The
// later Save therefore writes copy.txt and leaves a.txt untouched.
TEST_F(TextEditorTest, SaveAsWritesTheNewFileAndSaveFollowsIt) {
    editor.ShowInit(Variant(write("a.txt", "one\r\ntwo")), Variant::integer(0));
    platform.answerDialog(path("copy.txt"));
    trigger("mnuFileSaveAs");
    EXPECT_EQ(read("copy.txt"), "one\r\ntwo");
    EXPECT_EQ(editor.FileName, path("copy.txt"));

    textArea().setPlainText("three");
    trigger("mnuFileSave");
    EXPECT_EQ(read("copy.txt"), "three");
    EXPECT_EQ(read("a.txt"), "one\r\ntwo");
}

TEST_F(TextEditorTest, TextAreaFillsTheWindowBelowTheMenu) {
    editor.ShowInit(Variant(write("a.txt", "abc")), Variant::integer(0));
    editor.resize(700, 500);
    // Lets the resize reach the layout before the sizes are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(textArea().width(), editor.width());
    EXPECT_EQ(textArea().height(), editor.height() - editor.menuBar()->height());
}

TEST_F(TextEditorTest, ExitClosesTheWindow) {
    editor.ShowInit(Variant(write("a.txt", "abc")), Variant::integer(0));
    // QPointer turns null when the window is deleted, which is how the test sees that it is gone.
    QPointer<frmTextEditor> window(&editor);
    EXPECT_TRUE(window->isVisible());
    // Exit only closes the window. The deletion it schedules runs when deferred deletes are
    // dispatched below.
    trigger("mnuFileExit");
    // A modeless viewer goes away once closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace ambrel
