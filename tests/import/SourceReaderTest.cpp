/*
 * Tests feed byte files from a temporary folder through SourceReader, which hands back one line at
 * a time with its text, the exact bytes that ended it, and a flag for lines over the length limit.
 * A helper drains a reader into comparable records and checks line numbers along the way. The
 * tests cover each kind of line end, over-long lines, lines and ends split across read blocks, and
 * a missing file.
 */
#include "import/SourceReader.h"
#include "tests/support/TempFolder.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ambrel::import {
namespace {

using testing::TempFolder;

struct ReadLine {
    std::string text;
    std::string ending;
    bool tooLong;
    bool operator==(const ReadLine&) const = default;
};

// Drains the reader and expects the numbers to run 1, 2, 3 with no gaps, even for over-long lines.
// Text and ending become std::string so whole lists compare with ==.
std::vector<ReadLine> readAll(const std::string& file, std::size_t maxLineLength) {
    SourceReader reader(file, maxLineLength);
    std::vector<ReadLine> lines;
    SourceLine line;
    while (reader.next(line)) {
        EXPECT_EQ(line.number, static_cast<std::int64_t>(lines.size() + 1));
        lines.push_back({std::string(line.text), std::string(line.ending), line.tooLong});
    }
    return lines;
}

TEST(SourceReader, KnowsEveryLineEnd) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<ReadLine> lines;
    };
    // A trailing end opens no further line, so "a", CRLF, "b", CRLF gives two lines, not three. LF
    // then CR is one end, but CR then CR are two, and the second ends an empty line.
    const Case cases[] = {
        {"empty file", "", {}},
        {"no end", "a", {{"a", "", false}}},
        {"CR LF", "a\r\nb\r\n", {{"a", "\r\n", false}, {"b", "\r\n", false}}},
        {"LF", "a\nb", {{"a", "\n", false}, {"b", "", false}}},
        {"CR", "a\rb\r", {{"a", "\r", false}, {"b", "\r", false}}},
        {"LF CR is one end", "a\n\rb", {{"a", "\n\r", false}, {"b", "", false}}},
        {"CR CR is two", "a\r\rb", {{"a", "\r", false}, {"", "\r", false}, {"b", "", false}}},
        {"CR LF LF", "a\r\n\nb", {{"a", "\r\n", false}, {"", "\n", false}, {"b", "", false}}},
        {"tab and form feed stay", "\ta\f\n", {{"\ta\f", "\n", false}}},
        {"NUL stays", std::string("a\0b\n", 4), {{std::string("a\0b", 3), "\n", false}}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        EXPECT_EQ(readAll(folder.write("s.txt", c.bytes), 100), c.lines) << c.name;
    }
}

TEST(SourceReader, SkipsLinesLongerThanTheLimitAndGoesOn) {
    TempFolder folder;
    const std::string file =
        folder.write("s.txt", "short\n" + std::string(11, 'x') + "\r\n" + std::string(10, 'y') +
                                  "\n" + std::string(25, 'z'));
    // With a limit of 10, the eleven x's are too long and come back with empty text but keep their
    // CRLF. The ten y's fit exactly. The last 25 z's are too long and have no ending.
    const std::vector<ReadLine> expected = {{"short", "\n", false},
                                            {"", "\r\n", true},
                                            {std::string(10, 'y'), "\n", false},
                                            {"", "", true}};
    EXPECT_EQ(readAll(file, 10), expected);
}

TEST(SourceReader, LinesAndEndsAcrossBlockBoundaries) {
    // A CR as the last byte of a block with its LF in the next, and a line
    // running over several blocks.
    const std::size_t block = SourceReader::BlockSize;
    std::string bytes(block - 1, 'a');
    bytes += "\r\n";
    bytes += std::string(3 * block, 'b');
    bytes += "\nend";
    TempFolder folder;
    // A limit of four blocks lets the three-block run of b's come back as one whole line.
    const auto lines = readAll(folder.write("s.txt", bytes), 4 * block);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text.size(), block - 1);
    EXPECT_EQ(lines[0].ending, "\r\n");
    EXPECT_EQ(lines[1].text, std::string(3 * block, 'b'));
    EXPECT_EQ(lines[2].text, "end");
}

TEST(SourceReader, MissingFileIsAnImportFailure) {
    try {
        SourceReader reader("/nonexistent/ambrel/source.txt", 100);
        FAIL();
    } catch (const AmError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::ImportFailed);
        EXPECT_NE(e.description().find("/nonexistent/ambrel/source.txt"), std::string::npos);
    }
}

} // namespace
} // namespace ambrel::import
