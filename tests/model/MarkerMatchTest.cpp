/*
 * Compiles marker text with MatchInit and tests report lines with Match, through worked examples,
 * edge cases, a check of every byte in every column, and limits on pattern length. The reference
 * lambda below gives the rules: ? matches any non-space, # a digit, @ an ASCII letter, _ a space,
 * and any other character only itself, case included. Spaces in the marker accept any character. A
 * line shorter than the marker reads as spaces past its end, and text beyond the marker is
 * ignored.
 */
#include "model/AmModelMarker.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

#include <string>

using namespace ambrel;

namespace {

// One parameterised case: the marker text, the line, and whether Match should accept it.
struct MatchCase {
    std::string marker;
    std::string line;
    bool matches;
};

// Lets gtest print a failing case as its marker and line instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const MatchCase& c) {
    return os << '[' << c.marker << "] vs [" << c.line << ']';
}

class MarkerMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MarkerMatchTest, MatchesPositionally) {
    AmModelMarker m;
    m.Str = GetParam().marker;
    m.MatchInit();
    EXPECT_EQ(m.Match(GetParam().line), GetParam().matches);
}

// Held as a std::string so it can be joined to literals with +.
const std::string FF = "\f";

// "Page ###" against "Page 12" fails because column 8 is past the line's end, reads as a space,
// and is no digit. "   1 /05/99" fails because the ? in column 5 meets a space. "ABCD" fails the _
// in column 4, while "ABC" passes because columns 4 and 5 read as spaces.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, MarkerMatchTest,
    ::testing::Values(
        MatchCase{"Page ###", "Page 001 of 5", true}, MatchCase{"Page ###", "Page 123", true},
        MatchCase{"Page ###", "page 001", false}, MatchCase{"Page ###", "Page 12", false},
        MatchCase{"   ?\?/?\?/##", "xx 12/05/99 TOTAL", true},
        MatchCase{"   ?\?/?\?/##", "   ab/cd/01", true},
        MatchCase{"   ?\?/?\?/##", "   1 /05/99", false}, MatchCase{"@@@__", "ABC", true},
        MatchCase{"@@@__", "abc  x", true}, MatchCase{"@@@__", "AB1", false},
        MatchCase{"@@@__", "ABCD", false}, MatchCase{" <new line> ", "", true},
        MatchCase{" <new line> ", "     ", true}, MatchCase{" <new line> ", "  x", false}));

// An empty marker matches any line. "<NEW PAGE>" needs a form feed as the first non-space
// character. "<NEW LINE>" needs a line of spaces only, so a tab fails. "?" fails on an empty line
// because the missing column reads as a space, while "_" passes.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, MarkerMatchTest,
    ::testing::Values(
        MatchCase{"", "", true}, MatchCase{"", "anything", true}, MatchCase{"   \xA0 ", "x", true},
        MatchCase{"<NEW PAGE>", FF + "Page 1", true}, MatchCase{"<NEW PAGE>", "   " + FF, true},
        MatchCase{"<NEW PAGE>", "x" + FF, false}, MatchCase{"<NEW PAGE>", "", false},
        MatchCase{"<NEW LINE>", "\t", false}, MatchCase{"A", "a", false}, MatchCase{"?", "", false},
        MatchCase{"_", "", true}, MatchCase{"#", "\t", false}, MatchCase{"?", "\t", true},
        MatchCase{"@", "\xC4", false}, MatchCase{"\xA0X", " X", true}, MatchCase{"X  ", "X", true},
        MatchCase{"a_b", "a b", true}, MatchCase{"a_b", "axb", false}));

// Columns are tested eight at a time: every character value in every column
// of a block and across into the next, also in a line that ends inside one.
TEST(MarkerMatchTest, EveryCharacterInEveryColumnOfABlock) {
    // Reference rule for one marker character against one line byte, which Match must agree with
    // for all 256 byte values.
    auto passes = [](char m, unsigned char c) {
        switch (m) {
        case '?':
            return c != ' ';
        case '#':
            return c >= '0' && c <= '9';
        case '@':
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        case '_':
            return c == ' ';
        default:
            return c == static_cast<unsigned char>(m);
        }
    };
    // Besides the four pattern characters, one ASCII literal and one byte above 127 are tried,
    // each of which should match only itself.
    for (const char m : {'?', '#', '@', '_', 'x', '\xC1'}) {
        for (std::size_t column = 0; column < 10; ++column) {
            AmModelMarker marker;
            // The marker's spaces accept the line's 'k' filler, so only m decides the result. The
            // Z at each end checks that the columns before and after still line up. The reported
            // column is 1-based: column 0 puts m at position 2.
            marker.Str = 'Z' + std::string(column, ' ') + m + "Z";
            marker.MatchInit();
            for (int c = 0; c < 256; ++c) {
                const std::string line =
                    'Z' + std::string(column, 'k') + static_cast<char>(c) + "Z";
                EXPECT_EQ(marker.Match(line), passes(m, static_cast<unsigned char>(c)))
                    << "marker " << m << " column " << column + 2 << " character " << c;
            }
        }
    }
    // A line that ends inside a block reads as spaces from there on.
    AmModelMarker marker;
    // Nine digits then two spaces. "123456789" passes because columns 10 and 11 read as spaces.
    // "12345678" fails at column 9, and "123456789 x" fails on the x in column 11.
    marker.Str = "#########__";
    marker.MatchInit();
    EXPECT_TRUE(marker.Match("123456789"));
    EXPECT_FALSE(marker.Match("12345678"));
    EXPECT_FALSE(marker.Match("123456789 x"));
}

// Compiling "___" after a special marker makes it an ordinary pattern, so "" matches only through
// missing columns that read as spaces, and "x" fails.
TEST(MarkerMatchTest, RecompilingReplacesASpecialMarker) {
    AmModelMarker m;
    m.Str = "<NEW LINE>";
    m.MatchInit();
    m.Str = "___";
    m.MatchInit();
    EXPECT_TRUE(m.Match(""));
    EXPECT_FALSE(m.Match("x"));
}

// Match keeps using the pattern of the last MatchInit, so changing Str alone has no effect.
TEST(MarkerMatchTest, MatchUsesThePatternOfTheLastMatchInit) {
    AmModelMarker m;
    m.Str = "A";
    m.MatchInit();
    m.Str = "B";
    EXPECT_TRUE(m.Match("A"));
}

// All 255 significant characters are compiled: a 254-character line fails because column 255 reads
// as a space.
TEST(MarkerMatchTest, HoldsExactly255SignificantCharacters) {
    AmModelMarker m;
    m.Str = std::string(255, 'x');
    m.MatchInit();
    EXPECT_TRUE(m.Match(std::string(300, 'x')));
    EXPECT_FALSE(m.Match(std::string(254, 'x')));

    // Spaces are not significant: they only shift the pattern.
    m.Str = std::string(1000, ' ') + std::string(255, '#');
    // The 1000 leading spaces count against no limit, while the 255 digits after them are still
    // enforced.
    m.MatchInit();
    EXPECT_TRUE(m.Match(std::string(1000, ' ') + std::string(255, '7')));
}

// On refusal MatchInit throws MarkerTooLong with 255 in the description and keeps the previous
// "Page" pattern, as the Match calls below show.
TEST(MarkerMatchTest, RefusesMoreThan255SignificantCharactersAndKeepsTheOldPattern) {
    AmModelMarker m;
    m.Str = "Page";
    m.MatchInit();
    m.Str = std::string(256, '?');
    try {
        m.MatchInit();
        FAIL() << "a 256-character marker compiled";
    } catch (const AmError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::MarkerTooLong);
        EXPECT_NE(e.description().find("255"), std::string::npos);
    }
    EXPECT_TRUE(m.Match("Page 1"));
    EXPECT_FALSE(m.Match(std::string(300, 'z')));
}

// One significant character placed past column 40000 still throws, because its position exceeds
// 16-bit columns.
TEST(MarkerMatchTest, RefusesAPatternBeyondSixteenBitColumns) {
    AmModelMarker m;
    m.Str = std::string(40000, ' ') + "X";
    EXPECT_THROW(m.MatchInit(), AmError);
}

} // namespace
