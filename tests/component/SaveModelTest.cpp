/*
 * Exercises saving a designer's model to disk through the FileOpsTest fixture, which supplies a
 * designer, a scripted platform that records dialogs and messages, and a temporary folder. Each
 * test drives SaveModel or SaveModel5File, then checks the written bytes, the model's dirty flag,
 * the stored model file name and what the platform was asked to show. The failure cases check that
 * a failed save keeps the model dirty, raises exactly one message and leaves no extra entry in the
 * folder.
 */
#include "FileOpsFixture.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"
#include "model/files/ModelFile5.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include <unistd.h>

using namespace ambrel;
using ambrel::testing::FileOpsTest;
using ambrel::testing::readBytes;
using ambrel::testing::RecordedMessage;
namespace fs = std::filesystem;

namespace {

using SaveModelTest = FileOpsTest;

TEST_F(SaveModelTest, ANameWithoutDialogWritesAndCleansTheModel) {
    designer.DestTable("Orders");
    Variant name = Variant::text(dir.file("orders.amm"));
    // A text name means no dialog is needed, so the dialogs list must stay empty. Success clears
    // IsDirty and records the name as the model file.
    ASSERT_TRUE(designer.SaveModel(name));
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_FALSE(modelOf(designer).IsDirty);
    EXPECT_EQ(designer.ModelFile(), dir.file("orders.amm"));
    // Item 0 holds the model file as it was before this save.
    const std::string bytes = readBytes(dir.file("orders.amm"));
    // The file uses CRLF line ends, so the first line is cut at the first "\r\n".
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "[Ambrel 5 Model]");
    EXPECT_NE(bytes.find("PARAMETERS==============================\"\r\n0,\"\"\r\n"),
              std::string::npos);
    // The destination table set above is written as its own numbered, quoted line.
    EXPECT_NE(bytes.find("\r\n5,\"Orders\"\r\n"), std::string::npos);
}

TEST_F(SaveModelTest, TheDialogProposesTheModelFileAndTheHostGetsTheChosenName) {
    designer.ModelFile(dir.file("current.amm"));
    platform.answerDialog(dir.file("chosen"));
    Variant name = Variant::text("ignored.amm");
    // The second argument forces the dialog even though a name was given. The dialog proposes the
    // current model file, not the passed name, and the answer gets .amm added before it is handed
    // back through name.
    ASSERT_TRUE(designer.SaveModel(name, true));
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(platform.dialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(platform.dialogs[0].fileName, dir.file("current.amm"));
    EXPECT_EQ(name, Variant::text(dir.file("chosen.amm")));
    EXPECT_EQ(designer.ModelFile(), dir.file("chosen.amm"));
    EXPECT_TRUE(fs::exists(dir.path() / "chosen.amm"));
    EXPECT_FALSE(fs::exists(dir.path() / "ignored.amm"));
}

TEST_F(SaveModelTest, ACancelledDialogSavesNothing) {
    designer.DestTable("Orders");
    // A missing name makes SaveModel ask the dialog, which the next line scripts to be cancelled.
    Variant name = Variant::missing();
    platform.cancelDialog();
    EXPECT_FALSE(designer.SaveModel(name));
    // On cancel the caller's name is overwritten with empty text, and the model stays dirty.
    EXPECT_EQ(name, Variant::text(""));
    EXPECT_TRUE(modelOf(designer).IsDirty);
    EXPECT_FALSE(designer.SaveModel());
}

TEST_F(SaveModelTest, AMissingFolderIsReportedAndNothingChanges) {
    designer.DestTable("Orders");
    const std::string target = dir.file("no-such-folder/orders.amm");
    Variant name = Variant::text(target);
    EXPECT_FALSE(designer.SaveModel(name));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], (RecordedMessage{"Error while saving to file '" + target +
                                                         "': " + std::strerror(ENOENT),
                                                     "Ambrel", MessageButtons::Ok}));
    EXPECT_TRUE(modelOf(designer).IsDirty);
    // The model file name is only taken over after a successful write.
    EXPECT_EQ(designer.ModelFile(), "");
}

TEST_F(SaveModelTest, AFolderInTheTargetsPlaceIsReportedAsAFileThatCannotBeOpened) {
    // The child folder makes the directory non-empty, so it cannot simply be replaced by the new
    // file.
    fs::create_directories(dir.path() / "orders.amm" / "keep");
    designer.DestTable("Orders");
    const std::string target = dir.file("orders.amm");
    Variant name = Variant::text(target);
    EXPECT_FALSE(designer.SaveModel(name));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], (RecordedMessage{"Error while saving to file '" + target +
                                                         "': " + std::strerror(EISDIR),
                                                     "Ambrel", MessageButtons::Ok}));
    EXPECT_TRUE(modelOf(designer).IsDirty);
    EXPECT_TRUE(fs::exists(dir.path() / "orders.amm" / "keep"));
    // Exactly one entry, the folder itself, shows that no other file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(SaveModelTest, AFailureMidWriteIsReportedAndTheOldFileStaysIntact) {
    const std::string target = dir.file("orders.amm");
    designer.DestTable("First");
    Variant name = Variant::text(target);
    ASSERT_TRUE(designer.SaveModel(name));
    const std::string before = readBytes(target);

    designer.DestTable("Second");
    // The counter sits in a shared_ptr so that every copy of the callable counts the same calls.
    auto calls = std::make_shared<int>(0);
    // The first write step gets half-way, the second finds the disk full.
    const WriteCall halfThenFull = [calls](int fd, const char* data, std::size_t size) -> long {
        if ((*calls)++ == 0)
            return ::write(fd, data, size / 2);
        errno = ENOSPC;
        return -1;
    };
    // The call goes straight to SaveModel5File so the injected write step is used; an empty return
    // means the save failed.
    EXPECT_EQ(SaveModel5File(modelOf(designer), target, halfThenFull), "");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0],
              (RecordedMessage{"Error 61 in module AmModel.SaveModel5File\r\r" +
                                   std::string(std::strerror(ENOSPC)),
                               "Ambrel Application Error", MessageButtons::YesNo}));
    // The earlier file's bytes must survive unchanged and the folder must hold only that file, so
    // a failed write neither touches the target nor leaves a partial file.
    EXPECT_EQ(readBytes(target), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

} // namespace
