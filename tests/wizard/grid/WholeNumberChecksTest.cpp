/*
 * Tests the whole-number cell checks and the generic sort order against fixed cases. Each
 * CheckCase runs under a scripted platform, so a refusal's message box is recorded instead of
 * shown. A passing case must store the number and show no message. A refusing case must leave the
 * output untouched and show the one refusal message.
 */
#include "wizard/grid/WholeNumberChecks.h"
#include "wizard/grid/GenericOrder.h"

#include "platform/testing/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <optional>

namespace ambrel {
namespace {

using testing::RecordedMessage;
using testing::ScopedPlatform;
using testing::ScriptedPlatform;

// One row of the table; name also becomes the name of the generated test.
struct CheckCase {
    const char* name;
    WholeNumberCheck check;
    const char* text;
    std::optional<std::int32_t> expected; // nullopt: refused
};

class WholeNumberCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(WholeNumberCheckTest, PassesWithTheNumberOrRefusesWithTheMessage) {
    ScriptedPlatform platform;
    ScopedPlatform guard(platform);
    const CheckCase& c = GetParam();
    // -99 is a value that no passing case expects, so the refusal branch can show that the output
    // was left as it was.
    std::int32_t value = -99;
    const bool passed = c.check(c.text, value);
    ASSERT_EQ(passed, c.expected.has_value());
    if (passed) {
        EXPECT_EQ(value, *c.expected);
        EXPECT_TRUE(platform.messages.empty());
    } else {
        EXPECT_EQ(value, -99);
        // A refusal shows exactly one message, with this text, this title and an Ok button.
        const RecordedMessage refusal{"Invalid property value", "Ambrel", MessageButtons::Ok};
        EXPECT_EQ(platform.messages, std::vector<RecordedMessage>{refusal});
    }
}

// The cases pin the rules. Blanks, leading zeros and signs are accepted. Halves round to even, so
// 2.5 gives 2 and 3.5 gives 4. The range is 16 bits, so 32767.5 rounds to 32768 and is refused.
// 0.5 rounds to 0, which the positive check refuses.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberCheckTest,
    ::testing::Values(CheckCase{"BlanksAround", CheckInteger, "  12  ", 12},
                      CheckCase{"LeadingZeros", CheckInteger, " 007 ", 7},
                      CheckCase{"Negative", CheckInteger, "-3", -3},
                      CheckCase{"PlusSign", CheckPositiveInteger, "+5", 5},
                      CheckCase{"HalfGoesToEvenDown", CheckInteger, "2.5", 2},
                      CheckCase{"HalfGoesToEvenUp", CheckInteger, "3.5", 4},
                      CheckCase{"Letters", CheckInteger, "abc", std::nullopt},
                      CheckCase{"Empty", CheckInteger, "", std::nullopt},
                      CheckCase{"DigitsThenLetters", CheckInteger, "12a", std::nullopt},
                      CheckCase{"SixteenBitTop", CheckInteger, "32767", 32767},
                      CheckCase{"SixteenBitBottom", CheckInteger, "-32768", -32768},
                      CheckCase{"AboveSixteenBits", CheckInteger, "32768", std::nullopt},
                      CheckCase{"RoundsAboveSixteenBits", CheckInteger, "32767.5", std::nullopt},
                      CheckCase{"BeyondThirtyTwoBits", CheckInteger, "99999999999", std::nullopt},
                      CheckCase{"ZeroNotPositive", CheckPositiveInteger, "0", std::nullopt},
                      CheckCase{"NegativeNotPositive", CheckPositiveInteger, "-1", std::nullopt},
                      CheckCase{"HalfRoundsToZero", CheckPositiveInteger, "0.5", std::nullopt},
                      CheckCase{"ZeroNonNegative", CheckNonNegativeInteger, "0", 0},
                      CheckCase{"NegativeRefused", CheckNonNegativeInteger, "-1", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// When both texts read as numbers they compare by value, so "9" sorts before "10" and " 7.0"
// equals "7". When either one does not, the texts compare by bytes, so "10" sorts before "9a"
// because '1' is below '9'.
TEST(GenericOrderTest, NumbersByValueAndTextByBytes) {
    EXPECT_LT(compareGeneric("9", "10"), 0);
    EXPECT_GT(compareGeneric("10", "9"), 0);
    EXPECT_EQ(compareGeneric("7", " 7.0"), 0);
    EXPECT_LT(compareGeneric("-2", "1"), 0);
    EXPECT_LT(compareGeneric("Footer", "Header"), 0);
    EXPECT_LT(compareGeneric("10", "9a"), 0); // one is not a number: text order
    EXPECT_LT(compareGeneric("", "a"), 0);
    EXPECT_EQ(compareGeneric("Same", "Same"), 0);
}

} // namespace
} // namespace ambrel
