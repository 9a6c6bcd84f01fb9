/*
 * Tests reading and writing files byte for byte, and the line-end conversion between file text and
 * editor text. Each fixture instance makes a scratch folder named after the process and the test.
 * Its helpers write, read and list files there, so a test can check both the content and any
 * leftover file. Failures surface as AmError exceptions; failureNumber turns a call into its error
 * number, or 0 when it returns normally. The write tests show that a failed or cut-short write
 * leaves the earlier file in place and no temporary file beside it.
 */
#include "services/ui/TextFile.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace ambrel {
namespace {

class TextFileTest : public ::testing::Test {
protected:
    TextFileTest() {
        // The process id and test name keep separate runs and tests from sharing a folder.
        folder = fs::temp_directory_path() /
                 ("ambrel-textfile-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    ~TextFileTest() override {
        std::error_code ec;
        // Gives the owner full rights on the folder again before removing it. Errors go to ec, so
        // teardown never throws.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The file names in the folder, to see that no temporary file is left.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Sorted so the comparisons do not depend on directory order.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

// Only AmError is caught; any other exception propagates out of the test. A call that returns
// normally gives 0.
long failureNumber(const std::function<void()>& call) {
    try {
        call();
    } catch (const AmError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(TextFileTest, ReadsEveryByteAsItIs) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    write("all.txt", bytes);
    EXPECT_EQ(ReadTextFile(path("all.txt")), bytes);
}

TEST_F(TextFileTest, ReadFailuresNameTheCauseAndTheFile) {
    try {
        ReadTextFile(path("missing.txt"));
        FAIL() << "no failure";
    } catch (const AmError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::FileNotFound);
        EXPECT_EQ(e.description(), "File not found: '" + path("missing.txt") + "'");
    }
    EXPECT_EQ(failureNumber([&] { ReadTextFile(path("nowhere/a.txt")); }),
              ErrorNumber::PathNotFound);
    // Reading a folder is an access error, not a not-found one, and an empty name reads as file
    // not found.
    EXPECT_EQ(failureNumber([&] { ReadTextFile(folder.string()); }), ErrorNumber::PathFileAccess);
    EXPECT_EQ(failureNumber([&] { ReadTextFile(""); }), ErrorNumber::FileNotFound);
}

// Every '/' in the full path becomes '\\', and both the read and the write still reach the same
// file.
TEST_F(TextFileTest, BackslashesSeparateFolders) {
    write("a.txt", "abc");
    std::string windowsStyle = path("a.txt");
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    EXPECT_EQ(ReadTextFile(windowsStyle), "abc");
    WriteTextFile(windowsStyle, "xyz");
    EXPECT_EQ(read("a.txt"), "xyz");
}

// The second write replaces the file but keeps the mode set in between. The listing shows no
// temporary file left beside it.
TEST_F(TextFileTest, WriteCreatesAndReplacesKeepingTheMode) {
    WriteTextFile(path("new.txt"), "first");
    EXPECT_EQ(read("new.txt"), "first");

    fs::permissions(path("new.txt"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteTextFile(path("new.txt"), "second");
    EXPECT_EQ(read("new.txt"), "second");
    EXPECT_EQ(fs::status(path("new.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(listing(), std::vector<std::string>{"new.txt"});
}

// Without write permission the write fails with PermissionDenied, leaving the content and the
// listing as they were.
TEST_F(TextFileTest, AReadOnlyFileIsRefusedAndKept) {
    write("ro.txt", "keep me");
    fs::permissions(path("ro.txt"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(failureNumber([&] { WriteTextFile(path("ro.txt"), "lost"); }),
              ErrorNumber::PermissionDenied);
    EXPECT_EQ(read("ro.txt"), "keep me");
    EXPECT_EQ(listing(), std::vector<std::string>{"ro.txt"});
}

TEST_F(TextFileTest, WriteFailuresLeaveNoTemporaryFile) {
    EXPECT_EQ(failureNumber([&] { WriteTextFile(path("nowhere/a.txt"), "x"); }),
              ErrorNumber::PathNotFound);
    EXPECT_EQ(failureNumber([&] { WriteTextFile(folder.string(), "x"); }),
              ErrorNumber::PathFileAccess);
    // An empty name on write is an access error, whereas on read it is file not found.
    EXPECT_EQ(failureNumber([&] { WriteTextFile("", "x"); }), ErrorNumber::PathFileAccess);
    EXPECT_TRUE(listing().empty());
}

// The file size limit makes the write fail after its first bytes.
TEST_F(TextFileTest, AWriteFailingPartWayLeavesThePreviousFile) {
    write("report.txt", "the previous content");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes the over-limit write fail with an error instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 8 bytes, so the 64-byte write passes the limit after its first bytes.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    const long number =
        failureNumber([&] { WriteTextFile(path("report.txt"), std::string(64, 'x')); });

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    // Only that some error was raised is checked, not which one.
    EXPECT_NE(number, 0);
    EXPECT_EQ(read("report.txt"), "the previous content");
    EXPECT_EQ(listing(), std::vector<std::string>{"report.txt"});
}

// Writing through a symlink updates its target, and the link stays a link rather than being
// replaced by a regular file.
TEST_F(TextFileTest, WritingThroughALinkKeepsTheLink) {
    write("target.txt", "old");
    fs::create_symlink(path("target.txt"), path("link.txt"));
    WriteTextFile(path("link.txt"), "new");
    EXPECT_TRUE(fs::is_symlink(path("link.txt")));
    EXPECT_EQ(read("target.txt"), "new");
}

// file is the bytes on disk, editor is the same text with every break as a single \n, and lineEnd
// is what LineEndOf reports for the file.
struct LineEndCase {
    const char* file;
    const char* editor;
    const char* lineEnd;
};

class LineEndTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndTest, EditorBreaksAndBack) {
    const LineEndCase& c = GetParam();
    EXPECT_EQ(ToEditorBreaks(c.file), c.editor);
    EXPECT_EQ(LineEndOf(c.file), c.lineEnd);
}

// In the mixed case "a\nb\r\nc" the \n comes first and is the one reported. A file with no break
// at all gets CRLF.
INSTANTIATE_TEST_SUITE_P(Files, LineEndTest,
                         ::testing::Values(LineEndCase{"a\r\nb\r\n", "a\nb\n", "\r\n"},
                                           LineEndCase{"a\nb", "a\nb", "\n"},
                                           LineEndCase{"a\rb\r", "a\nb\n", "\r"},
                                           LineEndCase{"a\nb\r\nc", "a\nb\nc", "\n"},
                                           LineEndCase{"", "", "\r\n"},
                                           LineEndCase{"no break", "no break", "\r\n"}));

// A file with a single kind of line end comes back exactly after conversion to editor breaks and
// back. "one line" has no break, so the CRLF default adds nothing to it.
TEST(LineEndTest, UniformFilesComeBackByteForByte) {
    for (const std::string file : {"a\r\nb\r\n\r\n", "a\nb", "a\rb\r", "one line"}) {
        EXPECT_EQ(ToFileBreaks(ToEditorBreaks(file), LineEndOf(file)), file);
    }
}

} // namespace
} // namespace ambrel
