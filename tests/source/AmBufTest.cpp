/*
 * Tests the AmBuf line reader. FileOpen takes a name, a window of lines and a margin; Buffer(n)
 * serves line n, and BufEOF and LastLineNo report the end once the reader has reached it. The
 * tables cover each kind of line end, breaks split across the reader's chunk boundary, and lines
 * longer than MaxLineLength, which keep only their first MaxLineLength bytes. Other tests show
 * that a window with no margin holds only its first lines, while a margin lets it slide forward
 * and drop the lines behind it.
 */
#include "source/AmBuf.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ambrel {
namespace {

using testing::numberedLines;
using testing::TempFolder;

constexpr std::size_t Chunk = AmBuf::ChunkSize;

struct ReaderCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    // Prints only the case name, so failures do not dump long byte strings.
    friend void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }
};

std::string bytesOf(std::initializer_list<std::string> parts) {
    std::string all;
    for (const std::string& part : parts)
        all += part;
    return all;
}

// Opens bytes with a window larger than the file and checks every line, the
// last line number and the end test around it.
void expectLines(const ReaderCase& c) {
    TempFolder folder;
    AmBuf buf;
    buf.FileOpen(folder.write("source.txt", c.bytes), 2000, 0);
    // Line numbers start at 0, so the last one is the count minus one.
    const auto last = static_cast<std::int32_t>(c.lines.size()) - 1;
    ASSERT_EQ(buf.LastLineNo(), last);
    for (std::int32_t i = 0; i <= last; ++i)
        EXPECT_EQ(buf.Buffer(i), c.lines[static_cast<std::size_t>(i)]) << "line " << i;
    EXPECT_FALSE(buf.BufEOF(last));
    // BufEOF turns true only past the last line, and Buffer gives empty text outside the file,
    // including at -1.
    EXPECT_TRUE(buf.BufEOF(last + 1));
    EXPECT_EQ(buf.Buffer(last + 1), "");
    EXPECT_EQ(buf.Buffer(-1), "");
}

class LineEnds : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LineEnds, CutsTheFileIntoLines) {
    expectLines(GetParam());
}

// CRLF, LF, CR and LF CR each count as one break, while CR CRLF and LF CR LF make two. A final
// break leaves an empty last line, and an empty file is one empty line. Other control bytes, NUL
// and 0xFF stay in the line.
INSTANTIATE_TEST_SUITE_P(AmBuf, LineEnds,
                         ::testing::Values(ReaderCase{"CrLf", "a\r\nb\r\n", {"a", "b", ""}},
                                           ReaderCase{"NoFinalLineEnd", "a\nb", {"a", "b"}},
                                           ReaderCase{"LfCr", "a\n\rb", {"a", "b"}},
                                           ReaderCase{"TwoCrLf", "a\r\n\r\nb", {"a", "", "b"}},
                                           ReaderCase{"CrBeforeCrLf", "a\r\r\nb", {"a", "", "b"}},
                                           ReaderCase{"LoneCrAndLf", "a\rb\nc", {"a", "b", "c"}},
                                           ReaderCase{"LfCrThenLf", "a\n\r\n", {"a", "", ""}},
                                           ReaderCase{"EmptyFile", "", {""}},
                                           ReaderCase{"OtherBytesStay",
                                                      std::string("\x0cPage\t1\0\xff", 9),
                                                      {std::string("\x0cPage\t1\0\xff", 9)}}),
                         [](const auto& info) { return std::string(info.param.name); });

class ChunkBoundaries : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ChunkBoundaries, LineEndsAcrossChunksAreFound) {
    expectLines(GetParam());
}

// Chunk - 1 bytes, so the first break byte is the last byte of the first chunk and any second byte
// of the pair opens the next.
const std::string firstChunkLine(Chunk - 1, 'x');

// CR CR split across chunks is still two breaks, and a CR ending the file still leaves an empty
// last line. A line longer than one chunk is joined whole.
INSTANTIATE_TEST_SUITE_P(
    AmBuf, ChunkBoundaries,
    ::testing::Values(
        ReaderCase{"CrLfSplit", bytesOf({firstChunkLine, "\r\nnext"}), {firstChunkLine, "next"}},
        ReaderCase{"LfCrSplit", bytesOf({firstChunkLine, "\n\rnext"}), {firstChunkLine, "next"}},
        ReaderCase{
            "CrCrSplit", bytesOf({firstChunkLine, "\r\rnext"}), {firstChunkLine, "", "next"}},
        ReaderCase{"CrEndsFile", bytesOf({firstChunkLine, "\r"}), {firstChunkLine, ""}},
        ReaderCase{"LineAcrossChunks",
                   bytesOf({"a\n", std::string(Chunk + 100, 'b'), "\nc"}),
                   {"a", std::string(Chunk + 100, 'b'), "c"}},
        ReaderCase{"SingleLongLine", std::string(70000, 'z'), {std::string(70000, 'z')}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line longer than the reader holds keeps its start; the rest of it is
// skipped and the lines after it are still served.
INSTANTIATE_TEST_SUITE_P(
    AmBufOverlongLine, ChunkBoundaries,
    ::testing::Values(ReaderCase{"SkippedToItsLineEnd",
                                 bytesOf({std::string(300000, 'L'), "\r\nnext\nlast"}),
                                 {std::string(AmBuf::MaxLineLength, 'L'), "next", "last"}},
                      ReaderCase{"PairSplitWhileSkipping",
                                 bytesOf({std::string(3 * Chunk - 1, 'L'), "\r\nnext"}),
                                 {std::string(AmBuf::MaxLineLength, 'L'), "next"}},
                      ReaderCase{"AtTheEnd",
                                 bytesOf({"first\n", std::string(200000, 'L')}),
                                 {"first", std::string(AmBuf::MaxLineLength, 'L')}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AmBuf, WindowWithoutMarginHoldsTheFirstLinesOnly) {
    TempFolder folder;
    AmBuf buf;
    buf.FileOpen(folder.write("long.txt", numberedLines(2500, 0)), 2000, 0);
    EXPECT_EQ(buf.LastLineNo(), -1);
    EXPECT_EQ(buf.Buffer(0), "line 0");
    EXPECT_EQ(buf.Buffer(1999), "line 1999");
    EXPECT_EQ(buf.Buffer(2000), "");
    EXPECT_FALSE(buf.BufEOF(2000));
    EXPECT_EQ(buf.Buffer(1999), "line 1999");
}

TEST(AmBuf, WindowWithMarginMovesForwardToTheEnd) {
    TempFolder folder;
    AmBuf buf;
    buf.FileOpen(folder.write("moving.txt", numberedLines(50, 0)), 10, 2);
    for (std::int32_t i = 0; i < 50; ++i)
        ASSERT_EQ(buf.Buffer(i), "line " + std::to_string(i));
    EXPECT_EQ(buf.LastLineNo(), 49);
    EXPECT_TRUE(buf.BufEOF(50));
    EXPECT_EQ(buf.Buffer(0), "") << "lines behind the window are gone";
}

TEST(AmBuf, MissingFileHoldsNoLine) {
    TempFolder folder;
    AmBuf buf;
    buf.FileOpen(folder.file("absent.txt"), 2000, 0);
    EXPECT_EQ(buf.FileName, "");
    EXPECT_EQ(buf.Buffer(0), "");
    EXPECT_EQ(buf.LastLineNo(), 0);
    EXPECT_FALSE(buf.BufEOF(0));
    EXPECT_TRUE(buf.BufEOF(1));
}

TEST(AmBuf, BackslashNamesOpenAndCloseClearsTheName) {
    TempFolder folder;
    std::string name = folder.write("back.txt", "one\ntwo");
    // Only the last separator becomes a backslash, and FileName keeps the name exactly as given.
    name[name.rfind('/')] = '\\';
    AmBuf buf;
    buf.FileOpen(name, 2000, 0);
    EXPECT_EQ(buf.FileName, name);
    EXPECT_EQ(buf.Buffer(1), "two");
    buf.FileClose();
    EXPECT_EQ(buf.FileName, "");
}

} // namespace
} // namespace ambrel
