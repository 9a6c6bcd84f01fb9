// Source files that are no proper text: the wizard opens each one, shows its
// lines, tests a marker against them and splits them, and none of it hangs.
#include "tests/support/FaultConditions.h"

#include "platform/testing/ScriptedPlatform.h"
#include "source/ConvertDelimited.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "wizard/controller/AmModelNew.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ambrel::testing {
namespace {

namespace fs = std::filesystem;

const std::string TenMegabytes(10 * 1024 * 1024, 'x');

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// What the wizard's pages would see of one source file.
struct SeenByTheWizard {
    std::int32_t fileLineCount = -1;
    std::vector<std::string> lines;
    std::int16_t matches = -1;
    std::int16_t firstmatch = -1;
};

struct BadSourceCase {
    const char* name;
    // Makes the source in the folder and gives the name to choose.
    std::function<std::string(const TempFolder&)> make;
    std::int32_t fileLineCount;
    // The first lines the viewer shows.
    std::vector<std::string> firstLines;
    // Lines that the marker "?" (any character in column 1) matches.
    std::int16_t matches;
    friend void PrintTo(const BadSourceCase& c, std::ostream* os) { *os << c.name; }
};

class BadSource : public ::testing::TestWithParam<BadSourceCase> {
protected:
    // Runs a new wizard on source up to its start page, which reads every
    // line, tests the marker and splits the lines as the pages do.
    SeenByTheWizard openInTheWizard(const std::string& source) {
        SeenByTheWizard seen;
        platform.answerDialog(source);
        platform.fixedWindow.onShowStart = [&seen](AmModelNew& wizard) {
            seen.fileLineCount = wizard.FileLineCount;
            for (std::int32_t j = 0; j < wizard.FileLineCount; ++j) {
                seen.lines.push_back(wizard.buf().Buffer(j));
                std::vector<std::string> values;
                std::int16_t count = 0;
                ConvertDelimited(seen.lines.back(), ",", "\"", values, count);
            }
            wizard.ActiveMarker().Str = "?";
            seen.matches = wizard.MakeActiveMarkerLineIndex(seen.firstmatch);
            wizard.NextForm = "None";
        };
        AmModel amm;
        AmModelNew wizard;
        EXPECT_FALSE(wizard.Start("NEW", amm));
        return seen;
    }

    ScriptedPlatform platform;
    ScopedPlatform installed{platform};
    TempFolder dir;
};

TEST_P(BadSource, OpensWithoutHangingOrComplaint) {
    const BadSourceCase& c = GetParam();
    const SeenByTheWizard seen = openInTheWizard(c.make(dir));
    EXPECT_EQ(seen.fileLineCount, c.fileLineCount);
    ASSERT_GE(seen.lines.size(), c.firstLines.size());
    for (std::size_t j = 0; j < c.firstLines.size(); ++j)
        EXPECT_EQ(seen.lines[j], c.firstLines[j]) << "line " << j;
    EXPECT_EQ(seen.matches, c.matches);
    EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, BadSource,
    ::testing::Values(
        BadSourceCase{
            "Empty", [](const TempFolder& d) { return d.write("empty.txt", ""); }, 1, {""}, 0},
        BadSourceCase{"BinaryWithNulBytes",
                      [](const TempFolder& d) {
                          return d.write("nul.bin", std::string("a\0b\r\n\0\0\xff\x0c\r\n", 11));
                      },
                      3,
                      {std::string("a\0b", 3), std::string("\0\0\xff\x0c", 4), ""},
                      2},
        // A line is kept up to its first 128000 characters.
        BadSourceCase{"OneTenMegabyteLine",
                      [](const TempFolder& d) { return d.write("long.txt", TenMegabytes); },
                      1,
                      {std::string(AmBuf::MaxLineLength, 'x')},
                      1},
        BadSourceCase{
            "TenMegabyteLineThenAShortOne",
            [](const TempFolder& d) { return d.write("long2.txt", TenMegabytes + "\r\nshort"); },
            2,
            {std::string(AmBuf::MaxLineLength, 'x'), "short"},
            2},
        BadSourceCase{"HundredThousandEmptyLines",
                      [](const TempFolder& d) {
                          return d.write("empty-lines.txt", repeated("\r\n", 100000));
                      },
                      2000,
                      {"", ""},
                      0},
        BadSourceCase{"OnlyCarriageReturns",
                      [](const TempFolder& d) { return d.write("cr.txt", repeated("\r", 100000)); },
                      2000,
                      {"", ""},
                      0},
        // No ordinary file: the wizard runs on a reader without lines.
        BadSourceCase{"AFolder",
                      [](const TempFolder& d) {
                          fs::create_directories(d.path() / "folder.txt");
                          return d.file("folder.txt");
                      },
                      1,
                      {""},
                      0}),
    [](const auto& info) { return std::string(info.param.name); });

// A file the user may not read is reported by the reader, which then holds
// one empty line.
TEST_F(BadSource, AFileWithoutReadPermissionIsReported) {
    const std::string source = dir.write("secret.txt", "line\r\n");
    fs::permissions(source, fs::perms::none);
    SeenByTheWizard seen;
    {
        PermissionChecksEnforced asAnyUser;
        seen = openInTheWizard(source);
    }
    EXPECT_EQ(seen.fileLineCount, 1);
    EXPECT_EQ(seen.lines, std::vector<std::string>{""});
    ASSERT_FALSE(platform.messages.empty());
    for (const RecordedMessage& message : platform.messages) {
        EXPECT_EQ(message.title, "Ambrel Application Error");
        EXPECT_EQ(message.text.rfind("Error 75 in module AmBuf.ReadChunk\r\r", 0), 0u)
            << message.text;
    }
}

// A reader with a moving window meets a file that another program shortens
// or lengthens while it reads: it ends where the file now ends, or where it
// ended when it was opened.
std::int32_t readToTheEnd(AmBuf& reader, std::int32_t from) {
    std::int32_t j = from;
    while (!reader.BufEOF(j) && j < 1000000)
        reader.Buffer(j++);
    return j;
}

TEST(ChangingSource, AFileCutShortWhileReadEndsEarly) {
    TempFolder dir;
    const std::string source = dir.write("shrinks.txt", numberedLines(50000, 0) + "\r\n");
    AmBuf reader;
    reader.FileOpen(source, 100, 10);
    EXPECT_EQ(reader.Buffer(50), "line 50");
    fs::resize_file(source, 200000);
    const std::int32_t end = readToTheEnd(reader, 51);
    EXPECT_LT(end, 50000);
    EXPECT_EQ(reader.LastLineNo(), end - 1);
}

TEST(ChangingSource, AFileLengthenedWhileReadEndsAtItsOpeningLength) {
    TempFolder dir;
    const std::string source = dir.write("grows.txt", numberedLines(20000, 0) + "\r\n");
    AmBuf reader;
    reader.FileOpen(source, 100, 10);
    EXPECT_EQ(reader.Buffer(50), "line 50");
    std::ofstream(source, std::ios::binary | std::ios::app) << numberedLines(20000, 0) + "\r\n";
    EXPECT_EQ(readToTheEnd(reader, 51), 20001);
    EXPECT_EQ(reader.LastLineNo(), 20000);
}

} // namespace
} // namespace ambrel::testing
