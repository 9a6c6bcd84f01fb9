// A text viewer whose save fails keeps the user's text on screen, names the
// cause in its error box and leaves the file on disk as it was.
#include "tests/support/FaultConditions.h"

#include "tests/services/ui/ViewerFixture.h"

#include <QPlainTextEdit>

#include <filesystem>

namespace ambrel::testing {
namespace {

namespace fs = std::filesystem;

// Each test saves into the texts subfolder, so that folder's permissions or file system can change
// without touching the fixture's own folder.
class ViewerSaveFault : public ViewerFixture {
protected:
    ViewerSaveFault() { fs::create_directories(sub); }
    ~ViewerSaveFault() override {
        std::error_code ec;
        // Gives the owner rights on the subfolder back, so the fixture's teardown can remove it
        // after a test locked it.
        fs::permissions(sub, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // Shows name, types over its text and saves.
    void editAndSave(const std::string& name) {
        // A file name of 0 opens the window modeless, so these calls return at once.
        editor.ShowInit(Variant::text(name), Variant::integer(0));
        editor.findChild<QPlainTextEdit*>("RichTextBox1")->setPlainText("typed text");
        editor.Save();
    }

    void expectRefused(const std::string& name, const std::string& description) {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], errorBox(description + ": '" + name + "'"));
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText(), "typed text");
        EXPECT_EQ(editor.FileName, name);
        EXPECT_EQ(editor.windowTitle().toStdString(), "Text Editor - " + name);
    }

    // Initialised from folder, which the base class constructor has already set.
    const fs::path sub = folder / "texts";
    const std::string previous = "the previous text\r\n";
    // Owned by the test rather than created with new. It is destroyed before the base teardown
    // looks for open viewers.
    frmTextEditor editor;
};

TEST_F(ViewerSaveFault, AFolderWithoutWritePermission) {
    const std::string name = (sub / "notes.txt").string();
    write("texts/notes.txt", previous);
    // Read and execute only: the file itself stays writable, but no entry can be added to or
    // removed from the folder.
    fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
    {
        PermissionChecksEnforced asAnyUser;
        // Only the save runs while asAnyUser is held.
        editAndSave(name);
    }
    expectRefused(name, "Permission denied");
    EXPECT_EQ(read("texts/notes.txt"), previous);
    EXPECT_EQ(folderListing(sub), std::vector<std::string>{"notes.txt"});
}

TEST_F(ViewerSaveFault, ARemovedFolder) {
    const std::string name = (sub / "notes.txt").string();
    write("texts/notes.txt", previous);
    editor.ShowInit(Variant::text(name), Variant::integer(0));
    editor.findChild<QPlainTextEdit*>("RichTextBox1")->setPlainText("typed text");
    // The folder is removed after the file was loaded, so the save finds no path.
    fs::remove_all(sub);
    editor.Save();
    expectRefused(name, "Path not found");
    // The failed save does not recreate the folder.
    EXPECT_FALSE(fs::exists(sub));
}

TEST_F(ViewerSaveFault, AFullDisk) {
    SmallDisk disk(sub);
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system: " << disk.failure();
    const std::string name = write("texts/notes.txt", previous);
    // Fills the small file system, so the save runs out of space.
    disk.fill();
    editAndSave(name);
    expectRefused(name, "Disk full");
    EXPECT_EQ(read("texts/notes.txt"), previous);
    // Only the filler file and the original remain, with nothing else left behind by the save.
    EXPECT_EQ(folderListing(sub), (std::vector<std::string>{"filler", "notes.txt"}));
}

} // namespace
} // namespace ambrel::testing
