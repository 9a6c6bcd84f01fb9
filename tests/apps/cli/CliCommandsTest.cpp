/*
 * Runs the tool's match and split commands on fixture files and compares their exact stdout and
 * exit status against a table of cases. The last argument of each case is a file name under the
 * source folder of AMBREL_TEST_DATA, which the test turns into a full path before the call. Stderr
 * is dropped, so a failing case expects empty output. A last test builds a 2500-line file to check
 * that split stops after 2000 lines.
 */
#include "tests/support/ShellCommand.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace ambrel {
namespace {

using testing::TempFolder;

// Runs ambrel-model with arguments; stderr is dropped.
testing::CommandResult runTool(const std::vector<std::string>& args) {
    std::string command = testing::shellQuoted(AMBREL_MODEL_TOOL);
    for (const std::string& arg : args)
        command += ' ' + testing::shellQuoted(arg);
    command += " 2>/dev/null";
    return testing::runShellCommand(command);
}

std::string fixture(const std::string& name) {
    return std::string(std::getenv("AMBREL_TEST_DATA")) + "/source/" + name;
}

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

class ToolCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ToolCommands, PrintTheirResult) {
    const CommandCase& c = GetParam();
    std::vector<std::string> args = c.args;
    // The last argument names a fixture file.
    args.back() = fixture(args.back());
    const testing::CommandResult run = runTool(args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
}

// Match prints a summary, then each line behind a number: with a match, -1 before the first marker
// line, 0 on each marker line, counting up after it; without one, lines are numbered from 1. Split
// prints each line's count of values, then the values, all separated by tabs.
INSTANTIATE_TEST_SUITE_P(
    AmbrelModel, ToolCommands,
    ::testing::Values(
        CommandCase{"MatchPrintsTheIndex",
                    {"match", "Page ###", "report.txt"},
                    0,
                    "matches=2 firstmatch=1 lines=7\n"
                    "-1\tREPORT HEAD\n0\tPage 001 of 2\n1\t  item a\n2\t  item b\n"
                    "0\tPage 002 of 2\n1\t  item c\n2\t\n"},
        CommandCase{"MatchWithoutMatch",
                    {"match", "#", "report.txt"},
                    0,
                    "matches=0 firstmatch=0 lines=7\n"
                    "1\tREPORT HEAD\n2\tPage 001 of 2\n3\t  item a\n4\t  item b\n"
                    "5\tPage 002 of 2\n6\t  item c\n7\t\n"},
        CommandCase{
            "MatchRefusesAnOverlongMarker", {"match", std::string(256, 'x'), "report.txt"}, 1, ""},
        CommandCase{"MatchNeedsTheSource", {"match", "x", "absent.txt"}, 1, ""},
        CommandCase{"SplitWithDefaults",
                    {"split", "values.csv"},
                    0,
                    "3\tid\tname\tnote\n3\t1\tSmith, J\tsaid \"hi\"\n3\t2\t\ttab\x7fhere\n1\t\n"},
        CommandCase{"SplitWithTokens",
                    {"split", "--delimiter", "{TAB}", "--qualifier", "{NONE}", "values.csv"},
                    0,
                    "1\tid,name,note\n1\t1,\"Smith, J\",\"said \"\"hi\"\"\"\n"
                    "2\t2,,tab\there\n1\t\n"},
        CommandCase{"SplitNeedsTheSource", {"split", "absent.txt"}, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The 2500 lines run from 'a;0' to 'a;2499' and each splits into two values; the last printed must
// be 'a;1999', the 9 bytes '2\ta\t1999\n' that end the output, with 2000 newlines in all.
TEST(AmbrelModel, SplitReadsTheFirst2000Lines) {
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 2500; ++i)
        text += "a;" + std::to_string(i) + "\n";
    const testing::CommandResult run =
        runTool({"split", "--delimiter", "{SEMICOLON}", folder.write("long.csv", text)});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("2\ta\t1999\n"), run.out.size() - 9);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2000);
}

} // namespace
} // namespace ambrel
