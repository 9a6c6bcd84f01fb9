/*
 * Tests WriteFileSafely, which replaces a file's content so that a failed write leaves the old
 * bytes and no stray file. A pipe, link, folder or read-only target keeps its kind. A failed open
 * is thrown as FileOpenError carrying the errno, and a failed write as std::system_error. An
 * optional WriteCall is called in place of write, which lets a test make writing stop partway.
 * Each test runs in its own TempFolder and counts its entries to show that no temporary file is
 * left behind.
 */
#include "model/files/SafeFileWrite.h"

#include "tests/support/FifoReader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace ambrel;
using ambrel::testing::readBytes;
using ambrel::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// Writes at most limit bytes in all, then fails as a full disk does.
WriteCall failingAfter(std::size_t limit) {
    // The count is held through a shared_ptr, so every copy of the returned callable adds to one
    // total instead of each copy counting on its own.
    auto written = std::make_shared<std::size_t>(0);
    return [written, limit](int fd, const char* data, std::size_t size) -> long {
        if (*written >= limit) {
            errno = ENOSPC;
            return -1;
        }
        // With limit 4096 and a 100000-byte buffer, the first call writes at most 4096 bytes. Any
        // later call finds written equal to limit and fails with ENOSPC.
        const std::size_t now = std::min(size, limit - *written);
        const long result = ::write(fd, data, now);
        // Only positive results are counted; a -1 from the real write is passed on with the errno
        // that write set.
        if (result > 0)
            *written += static_cast<std::size_t>(result);
        return result;
    };
}

std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(SafeFileWriteTest, ReplacesTheTargetAndLeavesNothingElse) {
    TempFolder dir;
    const std::string target = dir.write("model.amm", "old content");
    WriteFileSafely(target, "new content");
    EXPECT_EQ(readBytes(target), "new content");
    // One entry: the replaced file, with no temporary copy beside it.
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    // The length 5 is given explicitly so the embedded NUL and the CR LF are part of the content;
    // a C string would stop at the NUL.
    WriteFileSafely(dir.file("fresh.amm"), std::string("a\0b\r\n", 5));
    EXPECT_EQ(readBytes(dir.file("fresh.amm")), std::string("a\0b\r\n", 5));
}

TEST(SafeFileWriteTest, AFailureMidWriteLeavesTheOldFileIntact) {
    TempFolder dir;
    const std::string target = dir.write("model.amm", "old content");
    const std::string bytes(100000, 'x');
    try {
        WriteFileSafely(target, bytes, failingAfter(4096));
        FAIL() << "the write should fail";
    } catch (const FileOpenError&) {
        FAIL() << "the temporary file was created";
    } catch (const std::system_error& e) {
        // The ENOSPC that failingAfter sets reaches the caller as the exception's code.
        EXPECT_EQ(e.code().value(), ENOSPC);
    }
    EXPECT_EQ(readBytes(target), "old content");
    EXPECT_EQ(entriesIn(dir.path()), 1u); // the temporary file is gone
}

TEST(SafeFileWriteTest, AMissingFolderIsAnOpenFailure) {
    TempFolder dir;
    try {
        WriteFileSafely(dir.file("missing/model.amm"), "x");
        FAIL() << "the write should fail";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
    }
    // The writer creates no folders, so the missing parent stays missing.
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// A folder in the target's place, empty or not, cannot be opened as the file.
TEST(SafeFileWriteTest, ATargetThatIsAFolderIsAnOpenFailureAndStays) {
    // With the empty string, create_directories makes only model.amm itself. With "inside", it
    // makes a folder that has content.
    for (const char* inside : {"", "inside"}) {
        SCOPED_TRACE(inside);
        TempFolder dir;
        fs::create_directories(dir.path() / "model.amm" / inside);
        try {
            WriteFileSafely(dir.file("model.amm"), "x");
            FAIL() << "the write should fail";
        } catch (const FileOpenError& e) {
            EXPECT_EQ(e.code().value(), EISDIR);
        }
        EXPECT_TRUE(fs::is_directory(dir.path() / "model.amm" / inside));
        EXPECT_EQ(entriesIn(dir.path()), 1u);
    }
}

TEST(SafeFileWriteTest, AReadOnlyTargetIsAnOpenFailureAndStays) {
    TempFolder dir;
    const std::string target = dir.write("model.amm", "old");
    // Only read bits are left, so the owner can no longer write and opening is expected to fail
    // with EACCES.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    try {
        WriteFileSafely(target, "new");
        FAIL() << "the write should fail";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.code().value(), EACCES);
    }
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// Saving onto a pipe or a device (/dev/null) writes into it: a file renamed
// over it would take its place.
TEST(SafeFileWriteTest, APipeTakesTheBytesAndStaysAPipe) {
    TempFolder dir;
    const ambrel::testing::FifoReader pipe(dir.file("pipe"));
    // The FIFO exists before the write. Writing into it, instead of renaming a new file over it,
    // keeps it a pipe and delivers the bytes.
    WriteFileSafely(dir.file("pipe"), "model bytes");
    EXPECT_TRUE(pipe.stillAPipe());
    EXPECT_EQ(pipe.received(), "model bytes");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(SafeFileWriteTest, ALinkStaysALinkToTheNewContent) {
    TempFolder dir;
    const std::string real = dir.write("real.amm", "old");
    fs::create_symlink(real, dir.path() / "link.amm");
    WriteFileSafely(dir.file("link.amm"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.amm"));
    EXPECT_EQ(readBytes(real), "new");
    // Two entries: the link and the file it points to, with no temporary file left.
    EXPECT_EQ(entriesIn(dir.path()), 2u);
}

TEST(SafeFileWriteTest, AReplacedFileKeepsItsPermissions) {
    TempFolder dir;
    const std::string target = dir.write("model.amm", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileSafely(target, "new");
    // Masking with perms::all drops any bits outside the permission set before the comparison.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
