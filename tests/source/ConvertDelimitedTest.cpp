#include "source/ConvertDelimited.h"
#include "platform/testing/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ambrel {
namespace {

using testing::RecordedMessage;
using testing::ScopedPlatform;
using testing::ScriptedPlatform;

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
    std::int16_t count = -1;

    ConvertDelimited(c.line, c.delimiter, c.qualifier, values, count);

    std::vector<std::string> expected = c.values;
    expected.emplace_back(); // the empty slot after the last value
    EXPECT_EQ(count, static_cast<std::int16_t>(c.values.size()));
    EXPECT_EQ(values, expected);
    EXPECT_TRUE(platform.messages.empty());
}

const std::string Quote = "\"";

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
        // Values with doubled qualifiers are joined by blocks of 16 bytes:
        // long runs among the pairs and after the last pair.
        SplitCase{"LongRunsBetweenPairs",
                  "\"" + std::string(40, 'a') + "\"\"" + std::string(20, 'b') + "\"\"c\",d",
                  ",",
                  Quote,
                  {std::string(40, 'a') + "\"" + std::string(20, 'b') + "\"c", "d"}},
        SplitCase{"LongRunAfterThePairs",
                  "\"a\"\"" + std::string(60, 'z') + "\",d",
                  ",",
                  Quote,
                  {"a\"" + std::string(60, 'z'), "d"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts longer than one character: a longer qualifier qualifies nothing, and
// the value after a longer delimiter starts after its end.
INSTANTIATE_TEST_SUITE_P(
    LongerTokens, ConvertDelimitedCases,
    ::testing::Values(SplitCase{"Delimiter", "a::b::c", "::", Quote, {"a", "b", "c"}},
                      SplitCase{"Qualifier", "''a,b''", ",", "''", {"''a", "b''"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertDelimited, SplitsLinesLongerThan32767Characters) {
    ScriptedPlatform platform;
    ScopedPlatform installed(platform);
    const std::string longValue(40000, 'v');
    std::vector<std::string> values;
    std::int16_t count = 0;

    ConvertDelimited(longValue + ",\"q," + longValue + "\",end", ",", Quote, values, count);

    EXPECT_EQ(count, 3);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], longValue);
    EXPECT_EQ(values[1], "q," + longValue);
    EXPECT_EQ(values[2], "end");
    EXPECT_TRUE(platform.messages.empty());
}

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
    const std::string line(32766, ',');
    std::vector<std::string> values;
    std::int16_t count = 0;

    ConvertDelimited(line, ",", Quote, values, count);

    EXPECT_EQ(count, 32767);
    EXPECT_TRUE(platform.messages.empty());
}

} // namespace
} // namespace ambrel
