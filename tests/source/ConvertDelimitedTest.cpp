/*
 * Checks ConvertDelimited, which splits a line at a delimiter into a reused vector of values and
 * reports their count, with a qualifier around values that may hold the delimiter. A parameterized
 * suite runs fixed lines, some placed around the 64-byte blocks the splitter reads. A
 * generated-line test compares the splitter against readByTheRules, a plain value-by-value
 * reading. The last tests push line length and value count past the 16-bit limit. The tests expect
 * one empty slot after the last value and a count one less than the vector's size.
 */
#include "source/ConvertDelimited.h"
#include "platform/testing/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace ambrel {
namespace {

using testing::RecordedMessage;
using testing::ScopedPlatform;
using testing::ScriptedPlatform;

// One fixed split: the name shown for the instance, the inputs, and the values expected before the
// trailing empty slot.
struct SplitCase {
    const char* name;
    std::string line;
    std::string delimiter;
    std::string qualifier;
    std::vector<std::string> values;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class ConvertDelimitedCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ConvertDelimitedCases, SplitsTheLine) {
    const SplitCase& c = GetParam();
    ScriptedPlatform platform;
    ScopedPlatform installed(platform);
    // Leftovers of a longer line must not survive into the result.
    std::vector<std::string> values{"old", "old", "old", "old", "old", "old"};
    // Starts at -1, which no case expects, so a call that leaves count untouched fails.
    std::int16_t count = -1;

    ConvertDelimited(c.line, c.delimiter, c.qualifier, values, count);

    std::vector<std::string> expected = c.values;
    // The splitter adds one empty value after the last one: "a,b,c" gives {"a","b","c",""} with
    // count 3.
    expected.emplace_back(); // the empty slot after the last value
    EXPECT_EQ(count, static_cast<std::int16_t>(c.values.size()));
    EXPECT_EQ(values, expected);
    // Any message shown through the platform fails this test; only the over-limit test expects
    // one.
    EXPECT_TRUE(platform.messages.empty());
}

const std::string Quote = "\"";

// A delimiter at the end adds an empty value. Text after a closing qualifier keeps that qualifier.
// A missing closing qualifier takes the rest of the line. An empty qualifier leaves quotes as
// text. An empty delimiter gives no values, count 0.
INSTANTIATE_TEST_SUITE_P(
    Comma, ConvertDelimitedCases,
    ::testing::Values(
        SplitCase{"Plain", "a,b,c", ",", Quote, {"a", "b", "c"}},
        SplitCase{"EmptyBetween", "a,,b", ",", Quote, {"a", "", "b"}},
        SplitCase{"DelimiterAtEnd", "a,b,", ",", Quote, {"a", "b", ""}},
        SplitCase{"EmptyLine", "", ",", Quote, {""}},
        SplitCase{"QualifiedDelimiter", "\"x,y\",z", ",", Quote, {"x,y", "z"}},
        SplitCase{"QualifiedMiddle", "a,\"b\",c", ",", Quote, {"a", "b", "c"}},
        SplitCase{"DoubledQualifier", "\"a\"\"b\",c", ",", Quote, {"a\"b", "c"}},
        SplitCase{"EmptyQualified", "\"\",x", ",", Quote, {"", "x"}},
        SplitCase{"TextAfterClosing", "\"ab\"x,c", ",", Quote, {"ab\"x", "c"}},
        SplitCase{"WholeLineQualified", "\"abc\"", ",", Quote, {"abc"}},
        SplitCase{"NoClosingQualifier", "\"abc", ",", Quote, {"abc"}},
        SplitCase{"QualifierInsideValue", "a\"b,c", ",", Quote, {"a\"b", "c"}},
        SplitCase{"NoQualifier", "\"x,y\",z", ",", "", {"\"x", "y\"", "z"}},
        SplitCase{"NoDelimiter", "a,b", "", Quote, {}},
        // Values as long as the slots they reuse, and of every copy size.
        SplitCase{
            "SameLengthsAsTheOldSlots", "abc,\"d\"\"e\",xyz", ",", Quote, {"abc", "d\"e", "xyz"}},
        SplitCase{"AcrossTheFirst64Bytes",
                  std::string(63, 'a') + ",b,\"c,d\"",
                  ",",
                  Quote,
                  {std::string(63, 'a'), "b", "c,d"}},
        SplitCase{"LongAndShortRuns",
                  "0123456789abcdefghij,12345,\"ab\"\"0123456789abcdefghij\"\"\"x",
                  ",",
                  Quote,
                  {"0123456789abcdefghij", "12345", "ab\"0123456789abcdefghij\"\"x"}},
        // Long runs among doubled qualifiers and after the last pair.
        SplitCase{"LongRunsBetweenPairs",
                  "\"" + std::string(40, 'a') + "\"\"" + std::string(20, 'b') + "\"\"c\",d",
                  ",",
                  Quote,
                  {std::string(40, 'a') + "\"" + std::string(20, 'b') + "\"c", "d"}},
        SplitCase{"LongRunAfterThePairs",
                  "\"a\"\"" + std::string(60, 'z') + "\",d",
                  ",",
                  Quote,
                  {"a\"" + std::string(60, 'z'), "d"}},
        // Lines are read 64 bytes at a time: qualifiers and delimiters on
        // either side of a block's end.
        SplitCase{"PairAcrossBlocks",
                  std::string(60, 'a') + ",\"b\"\"c\",d",
                  ",",
                  Quote,
                  {std::string(60, 'a'), "b\"c", "d"}},
        SplitCase{"ClosingQualifierEndsABlock",
                  "\"" + std::string(62, 'a') + "\",b",
                  ",",
                  Quote,
                  {std::string(62, 'a'), "b"}},
        SplitCase{"QualifiedDelimiterInTheNextBlock",
                  "\"" + std::string(70, 'a') + ",b\",c",
                  ",",
                  Quote,
                  {std::string(70, 'a') + ",b", "c"}},
        SplitCase{"TextAfterClosingInALaterBlock",
                  std::string(100, 'a') + ",\"b\"x,c",
                  ",",
                  Quote,
                  {std::string(100, 'a'), "b\"x", "c"}},
        SplitCase{"NoClosingQualifierInALaterBlock",
                  std::string(100, 'a') + ",\"b,c",
                  ",",
                  Quote,
                  {std::string(100, 'a'), "b,c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts longer than one character: a longer qualifier qualifies nothing, and
// the value after a longer delimiter starts after its end.
INSTANTIATE_TEST_SUITE_P(
    LongerTokens, ConvertDelimitedCases,
    ::testing::Values(SplitCase{"Delimiter", "a::b::c", "::", Quote, {"a", "b", "c"}},
                      SplitCase{"Qualifier", "''a,b''", ",", "''", {"''a", "b''"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The reading rules, one value after the other in the plainest way: a value
// opening with a one-character qualifier runs to its closing qualifier, each
// doubled qualifier standing for one; text after the closing qualifier stays
// up to the delimiter, except a qualifier right before it.
std::vector<std::string> readByTheRules(const std::string& line, const std::string& delimiter,
                                        const std::string& qualifier) {
    const std::size_t size = line.size();
    // Maps a missing delimiter (npos) to the line's end, so such a value runs to the end of the
    // line.
    auto delimiterFrom = [&](std::size_t from) {
        return std::min(line.find(delimiter, from), size);
    };
    std::vector<std::string> values;
    std::size_t start = 0;
    for (;;) {
        std::string value;
        std::size_t d;
        // Plain value: the qualifier is not one character, the line is used up, or the value does
        // not open with it. Thus "''a" with qualifier "''" stays as it is.
        if (qualifier.size() != 1 || start >= size || line[start] != qualifier[0]) {
            d = delimiterFrom(start);
            value = line.substr(start, d - start);
        } else {
            std::size_t raw = start + 1;
            for (;;) {
                const std::size_t p = line.find(qualifier, raw);
                // No closing qualifier: the rest of the line, delimiters included, is the last
                // value.
                if (p == std::string::npos) {
                    value += line.substr(raw);
                    d = size;
                    break;
                }
                // Doubled qualifier: keeps text through the first of the pair and resumes after
                // the second.
                if (p + 1 < size && line[p + 1] == qualifier[0]) {
                    value += line.substr(raw, p + 1 - raw);
                    raw = p + 2;
                    continue;
                }
                // A lone qualifier: the value runs on to the next delimiter at or after it,
                // dropping the qualifier only when it sits right before that delimiter. For
                // "ab"x,c, p is 3 and d is 5; line[4] is x, so the value is ab"x.
                d = delimiterFrom(p);
                // max keeps end from falling before raw when the qualifier is also the delimiter:
                // for ",," with both ",", p and d are 1 and d - 1 would be 0.
                const std::size_t end = std::max(line[d - 1] == qualifier[0] ? d - 1 : d, raw);
                value += line.substr(raw, end - raw);
                break;
            }
        }
        values.push_back(value);
        // A delimiter at the very end leaves d below size, so one more round reads the empty value
        // after it, as in "a,b,".
        if (d >= size)
            return values;
        start = d + delimiter.size();
    }
}

// Lines made mostly of well-formed fields, with stray qualifiers and
// delimiters, of lengths around the 64-byte blocks the splitter reads.
std::string generatedLine(std::mt19937& random, const std::string& delimiter, char qualifier) {
    // Bases sit at and around 64 and 128 so lines end before, on and after a block's end; 0 to 2
    // is added, and the last piece may run past the target.
    const std::size_t lengths[] = {0, 5, 40, 63, 64, 65, 127, 128, 129, 300};
    const std::size_t length = lengths[random() % std::size(lengths)] + random() % 3;
    const std::string q(1, qualifier);
    std::string line;
    while (line.size() < length) {
        // Half the draws add short runs of x. The rest add one of three things: a qualified run of
        // up to 69 characters, a value with doubled qualifiers ending in three, a stray qualifier,
        // or a delimiter.
        switch (random() % 8) {
        case 0:
            line += q + std::string(random() % 70, 'a') + q;
            break;
        case 1:
            line += q + "b" + q + q + std::string(random() % 4, 'c') + q + q + q;
            break;
        case 2:
            line += q;
            break;
        case 3:
            line += delimiter;
            break;
        default:
            line += std::string(random() % 6, 'x');
        }
        if (random() % 2 == 0)
            line += delimiter;
    }
    return line;
}

TEST(ConvertDelimited, FollowsTheReadingRulesOnGeneratedLines) {
    ScriptedPlatform platform;
    ScopedPlatform installed(platform);
    struct Tokens {
        std::string delimiter;
        std::string qualifier;
    };
    // Includes no qualifier, a qualifier equal to the delimiter and a two-character delimiter.
    const Tokens tokens[] = {{",", Quote}, {"\t", "'"}, {",", ""}, {",", ","}, {"::", Quote}};
    // A fixed seed gives every run the same lines, so a failing line comes back on rerun.
    std::mt19937 random(20261213);
    // Reused across all calls so leftovers from a longer earlier line would show up.
    std::vector<std::string> values;
    for (const Tokens& t : tokens) {
        for (int i = 0; i < 3000; ++i) {
            // With no qualifier the generator still writes double quotes, which must then stay as
            // text.
            const char qualifier = t.qualifier.empty() ? '"' : t.qualifier[0];
            const std::string line = generatedLine(random, t.delimiter, qualifier);
            std::int16_t count = 0;

            ConvertDelimited(line, t.delimiter, t.qualifier, values, count);

            std::vector<std::string> expected = readByTheRules(line, t.delimiter, t.qualifier);
            expected.emplace_back();
            ASSERT_EQ(values, expected) << "line: " << line << " delimiter: " << t.delimiter
                                        << " qualifier: " << t.qualifier;
            ASSERT_EQ(count, static_cast<std::int16_t>(expected.size() - 1));
        }
    }
    EXPECT_TRUE(platform.messages.empty());
}

// Values and the line run past 32767 characters; only the count is a 16-bit number.
TEST(ConvertDelimited, SplitsLinesLongerThan32767Characters) {
    ScriptedPlatform platform;
    ScopedPlatform installed(platform);
    const std::string longValue(40000, 'v');
    std::vector<std::string> values;
    std::int16_t count = 0;

    // The second value is qualified and holds a delimiter, so it becomes q, followed by the long
    // run.
    ConvertDelimited(longValue + ",\"q," + longValue + "\",end", ",", Quote, values, count);

    EXPECT_EQ(count, 3);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], longValue);
    EXPECT_EQ(values[1], "q," + longValue);
    EXPECT_EQ(values[2], "end");
    EXPECT_TRUE(platform.messages.empty());
}

// 40000 values exceed a 16-bit count; the splitter stops at 32767 and the platform shows a single
// error.
TEST(ConvertDelimited, RefusesMoreThan32767ValuesOnce) {
    ScriptedPlatform platform;
    ScopedPlatform installed(platform);
    std::string line;
    for (int i = 0; i < 40000; ++i)
        line += std::to_string(i) + ",";
    std::vector<std::string> values;
    std::int16_t count = 0;

    ConvertDelimited(line, ",", Quote, values, count);

    EXPECT_EQ(count, 32767);
    ASSERT_EQ(values.size(), 32768u);
    EXPECT_EQ(values[32766], "32766");
    EXPECT_EQ(values[32767], "");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Error in ConvertDelimited");
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    EXPECT_NE(platform.messages[0].text.find("32767"), std::string::npos);
}

TEST(ConvertDelimited, ExactlyTheLargestCountIsSplitSilently) {
    ScriptedPlatform platform;
    ScopedPlatform installed(platform);
    // 32766 commas separate 32767 empty values, exactly the largest count.
    const std::string line(32766, ',');
    std::vector<std::string> values;
    std::int16_t count = 0;

    ConvertDelimited(line, ",", Quote, values, count);

    EXPECT_EQ(count, 32767);
    EXPECT_TRUE(platform.messages.empty());
}

} // namespace
} // namespace ambrel
