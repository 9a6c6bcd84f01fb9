// Saving a model must never cost the model file saved before: whatever goes
// wrong, the old file stays as it was, the user is told why, and the model
// stays dirty under its old name.
#include "tests/support/FaultConditions.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"
#include "model/files/ModelFile5.h"
#include "tests/component/FileOpsFixture.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <sys/resource.h>
#include <unistd.h>

namespace ambrel::testing {
namespace {

namespace fs = std::filesystem;

// A model saved as models/orders.amm and changed since.
class ModelSaveFault : public FileOpsTest {
protected:
    // Saves once with DestTable "First" and keeps those bytes in saved, then sets "Second", so the
    // model is dirty and differs from the file on disk.
    ModelSaveFault() {
        fs::create_directories(folder);
        designer.DestTable("First");
        Variant name = Variant::text(target);
        EXPECT_TRUE(designer.SaveModel(name));
        saved = readBytes(target);
        designer.DestTable("Second");
    }
    // Gives the owner full rights on the folder again, so cleanup can delete it after the
    // write-protected test; the error code absorbs a folder the test removed.
    ~ModelSaveFault() override {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // Saves under the model's own name and checks that nothing was lost.
    void expectSaveRefused(const RecordedMessage& message) {
        // The name goes in as a Variant and is checked afterwards to still hold the target.
        Variant name = Variant::text(target);
        EXPECT_FALSE(designer.SaveModel(name));
        EXPECT_EQ(name, Variant::text(target));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], message);
        EXPECT_TRUE(modelOf(designer).IsDirty);
        EXPECT_EQ(designer.ModelFile(), target);
        EXPECT_EQ(designer.DestTable(), "Second");
    }

    // The message expected when the file cannot be opened: the target path followed by the
    // strerror text for that errno.
    RecordedMessage openFailure(int error) const {
        return {"Error while saving to file '" + target + "': " + std::strerror(error), "Ambrel",
                MessageButtons::Ok};
    }

    // Declared before target, which is built from it; declaration order fixes initialisation
    // order.
    const fs::path folder = dir.path() / "models";
    std::string target = (folder / "orders.amm").string();
    std::string saved;
};

TEST_F(ModelSaveFault, AFolderWithoutWritePermissionKeepsTheOldFile) {
    // Leaves the folder readable and enterable but not writable, so no file can be created beside
    // the old one.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::others_read);
    {
        PermissionChecksEnforced asAnyUser;
        expectSaveRefused(openFailure(EACCES));
    }
    EXPECT_EQ(readBytes(target), saved);
    // Only orders.amm is listed, so the refused save left no other file behind.
    EXPECT_EQ(folderListing(folder), std::vector<std::string>{"orders.amm"});
}

TEST_F(ModelSaveFault, ARemovedFolderIsNotMadeAgain) {
    fs::remove_all(folder);
    // With the folder gone, the open fails with ENOENT, and the folder must not be created again.
    expectSaveRefused(openFailure(ENOENT));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ModelSaveFault, AFullDiskKeepsTheOldFile) {
    // A small file system mounted under disk; the test is skipped when it cannot be mounted.
    SmallDisk disk(dir.path() / "disk");
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system: " << disk.failure();
    const fs::path onDisk = dir.path() / "disk" / "orders.amm";
    // The saved file is copied onto the small disk and the model pointed at it, so the next save
    // runs out of space there.
    fs::copy_file(target, onDisk);
    target = onDisk.string();
    designer.ModelFile(target);
    disk.fill();

    // Running out of space is reported as an application error with Yes and No buttons, not as an
    // open failure.
    expectSaveRefused(
        {"Error 61 in module AmModel.SaveModel5File\r\r" + std::string(std::strerror(ENOSPC)),
         "Ambrel Application Error", MessageButtons::YesNo});
    EXPECT_EQ(readBytes(target), saved);
    // Only the filler and the old file remain: no partly written file is left.
    EXPECT_EQ(folderListing(dir.path() / "disk"),
              (std::vector<std::string>{"filler", "orders.amm"}));
}

// A failed save while the user is asked about unsaved changes stops the load
// that asked, so the changed model is still there to be saved elsewhere.
TEST_F(ModelSaveFault, AFailedSaveAtTheDirtyQuestionKeepsTheModel) {
    // Removing the folder makes the save chosen with Yes at the question fail.
    fs::remove_all(folder);
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    platform.answerDialog(target);
    // The load is expected to fail, after two messages: first the question, then the open failure.
    EXPECT_FALSE(designer.LoadModel(Variant::text(dir.write("other.amm", "[Ambrel 5 Model]\r\n"))));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, DirtyQuestion);
    EXPECT_EQ(platform.messages[1], openFailure(ENOENT));
    EXPECT_TRUE(modelOf(designer).IsDirty);
    EXPECT_EQ(designer.DestTable(), "Second");
}

// The process dies while the new file is being written or before it has
// replaced the old one: the old file is whole, and the next save works.
struct CrashCase {
    const char* name;
    std::function<void(Ambrel&, const std::string&)> crashingSave;
    ChildEnd end;
    friend void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }
};

class ModelSaveCrash : public ModelSaveFault, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(ModelSaveCrash, LeavesTheOldFileWhole) {
    const CrashCase& c = GetParam();
    // runInChild runs the save in a child process; end tells whether it was killed by a signal and
    // with what code or signal.
    const ChildEnd end = runInChild([&] { c.crashingSave(designer, target); });
    EXPECT_EQ(end.signalled, c.end.signalled);
    EXPECT_EQ(end.code, c.end.code);
    // The old file must be byte for byte what the constructor saved.
    EXPECT_EQ(readBytes(target), saved);

    // A second object reads the file and sees "First"; after the designer saves again, it sees
    // "Second", so a save after the crash still works.
    Ambrel reader;
    ASSERT_TRUE(reader.LoadModel(Variant::text(target)));
    EXPECT_EQ(reader.DestTable(), "First");
    Variant name = Variant::text(target);
    ASSERT_TRUE(designer.SaveModel(name));
    ASSERT_TRUE(reader.LoadModel(Variant::text(target)));
    EXPECT_EQ(reader.DestTable(), "Second");
}

// A distinct exit code shows the child ended at the deliberate exit and not by some other failure.
constexpr int CrashedAfterWriting = 42;

INSTANTIATE_TEST_SUITE_P(
    Crash, ModelSaveCrash,
    ::testing::Values(CrashCase{"AfterWritingBeforeReplacing",
                                [](Ambrel& designer, const std::string& name) {
                                    // Calls SaveModel5File directly with a write callback that
                                    // writes all the bytes it is handed, retrying short writes
                                    // until done or a write fails, then ends the process, so it
                                    // dies before the new file can replace the old.
                                    SaveModel5File(
                                        modelOf(designer), name,
                                        [](int fd, const char* data, std::size_t size) -> long {
                                            std::size_t done = 0;
                                            while (done < size) {
                                                const long n =
                                                    ::write(fd, data + done, size - done);
                                                if (n <= 0)
                                                    break;
                                                done += static_cast<std::size_t>(n);
                                            }
                                            ::_exit(CrashedAfterWriting);
                                        });
                                },
                                {false, CrashedAfterWriting}},
                      // The file size limit kills the process part-way through its write.
                      CrashCase{"KilledWhileWriting",
                                [](Ambrel& designer, const std::string& name) {
                                    // Core dumps are turned off so that the kill leaves no core
                                    // file.
                                    const rlimit noCore{0, 0};
                                    ::setrlimit(RLIMIT_CORE, &noCore);
                                    rlimit tiny{};
                                    ::getrlimit(RLIMIT_FSIZE, &tiny);
                                    // A 64-byte soft limit makes a longer write raise SIGXFSZ; its
                                    // default action is restored so that the signal ends the
                                    // process.
                                    tiny.rlim_cur = 64;
                                    ::setrlimit(RLIMIT_FSIZE, &tiny);
                                    std::signal(SIGXFSZ, SIG_DFL);
                                    Variant target = Variant::text(name);
                                    // The result is not read, since the process is expected to be
                                    // killed during this save.
                                    designer.SaveModel(target);
                                },
                                {true, SIGXFSZ}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ambrel::testing
