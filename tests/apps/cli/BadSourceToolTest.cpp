// The command-line tool on source files that are no proper text: it answers
// with its lines or a clear message, and never hangs.
#include "tests/support/FaultConditions.h"

#include "tests/support/ShellCommand.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace ambrel::testing {
namespace {

namespace fs = std::filesystem;

// Runs ambrel-model with a time limit, stdout and stderr together. Root may
// read any file, so for root the tool runs without that power.
CommandResult runTool(const std::vector<std::string>& args) {
    // timeout stops the tool after 60 seconds and then exits with status 124, so a hang fails the
    // status checks instead of stalling the whole suite.
    std::string command = "timeout 60 ";
    // These two capabilities let root read and search files whatever their permission bits;
    // without them the WithoutReadPermission case gets the same denial as any other user.
    if (::geteuid() == 0)
        command += "setpriv --bounding-set=-dac_override,-dac_read_search ";
    command += shellQuoted(AMBREL_MODEL_TOOL);
    for (const std::string& arg : args)
        command += ' ' + shellQuoted(arg);
    // Stderr joins stdout, so the error messages of the AFolder and WithoutReadPermission cases
    // are what firstLine sees.
    command += " 2>&1";
    return runShellCommand(command);
}

// Text up to the first newline; with no newline, find gives npos and the whole text is kept.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Replaces only the first occurrence of what; text without it comes back unchanged.
std::string replaced(std::string text, const std::string& what, const std::string& by) {
    const auto at = text.find(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), by);
}

struct ToolCase {
    const char* name;
    // Creates the source in the test's folder and returns its path, which also replaces <source>
    // in the expected heads.
    std::function<std::string(const TempFolder&)> make;
    // The exit status expected from both commands alike.
    int status;
    // The first line of the output of "match ?" and of "split"; <source>
    // stands for the source's name.
    std::string matchHead;
    std::string splitHead;
    friend void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }
};

class BadSourceTool : public ::testing::TestWithParam<ToolCase> {
protected:
    TempFolder dir;
};

TEST_P(BadSourceTool, AnswersWithoutHanging) {
    const ToolCase& c = GetParam();
    const std::string source = c.make(dir);
    // Both commands run on the same source and must end with the same status.
    const CommandResult match = runTool({"match", "?", source});
    EXPECT_EQ(match.status, c.status);
    EXPECT_EQ(firstLine(match.out), replaced(c.matchHead, "<source>", source));
    const CommandResult split = runTool({"split", source});
    EXPECT_EQ(split.status, c.status);
    EXPECT_EQ(firstLine(split.out), replaced(c.splitHead, "<source>", source));
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    AmbrelModel, BadSourceTool,
    ::testing::Values(
        ToolCase{"Empty", [](const TempFolder& d) { return d.write("empty.txt", ""); }, 0,
                 "matches=0 firstmatch=0 lines=1", "1\t"},
        ToolCase{"BinaryWithNulBytes",
                 [](const TempFolder& d) {
                     // The length 10 keeps the NUL bytes, which would end a plain literal at the
                     // first of them; the CRLF makes the bytes two lines.
                     return d.write("nul.bin", std::string("a\0b,c\r\n\0\0\xff", 10));
                 },
                 0, "matches=2 firstmatch=0 lines=2", std::string("2\ta\0b\tc", 7)},
        ToolCase{"OneTenMegabyteLine",
                 [](const TempFolder& d) {
                     // The expected split head holds 128000 'x' characters, not the whole 10 MiB
                     // line.
                     return d.write("long.txt", std::string(10 * 1024 * 1024, 'x'));
                 },
                 0, "matches=1 firstmatch=0 lines=1", "1\t" + std::string(128000, 'x')},
        ToolCase{"HundredThousandEmptyLines",
                 [](const TempFolder& d) { return d.write("lf.txt", repeated("\n", 100000)); }, 0,
                 "matches=0 firstmatch=0 lines=2000", "1\t"},
        ToolCase{"OnlyCarriageReturns",
                 [](const TempFolder& d) { return d.write("cr.txt", repeated("\r", 100000)); }, 0,
                 "matches=0 firstmatch=0 lines=2000", "1\t"},
        ToolCase{"AFolder",
                 [](const TempFolder& d) {
                     // A folder under a file's name; d.file only builds the path, so nothing else
                     // is created.
                     fs::create_directories(d.path() / "folder.txt");
                     return d.file("folder.txt");
                 },
                 1, "ambrel-model: no source file '<source>'",
                 "ambrel-model: no source file '<source>'"},
        ToolCase{"WithoutReadPermission",
                 [](const TempFolder& d) {
                     const std::string source = d.write("secret.txt", "line\r\n");
                     // No permission bits at all, so opening the file fails for the test's user.
                     fs::permissions(source, fs::perms::none);
                     return source;
                 },
                 1, "ambrel-model: cannot read source file '<source>': Permission denied",
                 "ambrel-model: cannot read source file '<source>': Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ambrel::testing
