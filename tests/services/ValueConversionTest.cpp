/*
 * Table-driven checks of how host values convert to a boolean, a 16-bit integer and text. Each
 * parameterised case pairs an input Variant with the optional result it must give, where an empty
 * optional means the conversion refuses that input. The tables pin down which text forms are
 * accepted: #TRUE# and #FALSE# markers, True and False in any letter case, numeric text (where
 * nonzero means true), and surrounding spaces. For integers they also fix rounding at halves and
 * the range limits.
 */
#include "services/ValueConversion.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ambrel;

namespace {

struct BooleanCase {
    Variant value;
    std::optional<bool> expected;
};

class ToBooleanTest : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(ToBooleanTest, ConvertsHostValues) {
    EXPECT_EQ(ToBoolean(GetParam().value), GetParam().expected);
}

// Any nonzero number counts as true, so "-1" and "2.5" both give true. Padding spaces are trimmed.
// "Yes", an unclosed "#TRUE" and a missing value give no result.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToBooleanTest,
    ::testing::Values(BooleanCase{"#TRUE#", true}, BooleanCase{"#false#", false},
                      BooleanCase{"True", true}, BooleanCase{"tRUE", true},
                      BooleanCase{"FALSE", false}, BooleanCase{"-1", true}, BooleanCase{"0", false},
                      BooleanCase{"2.5", true}, BooleanCase{" True ", true},
                      BooleanCase{"Yes", std::nullopt}, BooleanCase{"", std::nullopt},
                      BooleanCase{"#TRUE", std::nullopt}, BooleanCase{Variant::integer(0), false},
                      BooleanCase{Variant::integer(7), true},
                      BooleanCase{Variant::boolean(true), true},
                      BooleanCase{Variant::missing(), std::nullopt}));

struct IntegerCase {
    Variant value;
    std::optional<std::int16_t> expected;
};

class ToInt16Test : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ToInt16Test, ConvertsHostValues) {
    EXPECT_EQ(ToInt16(GetParam().value), GetParam().expected);
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The range check
// comes after rounding, so 32767.4 fits but 32767.5 rounds to 32768 and is refused. Hex prefixes,
// "inf" and trailing junk are refused, and boolean true converts to -1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToInt16Test,
    ::testing::Values(IntegerCase{"12", 12}, IntegerCase{" -7 ", -7}, IntegerCase{"+3", 3},
                      IntegerCase{"32767", 32767}, IntegerCase{"-32768", -32768},
                      IntegerCase{"32768", std::nullopt}, IntegerCase{"-32769", std::nullopt},
                      IntegerCase{"2.5", 2}, IntegerCase{"3.5", 4}, IntegerCase{"-2.5", -2},
                      IntegerCase{"2.6", 3}, IntegerCase{"1e2", 100}, IntegerCase{"32767.4", 32767},
                      IntegerCase{"32767.5", std::nullopt}, IntegerCase{"abc", std::nullopt},
                      IntegerCase{"12x", std::nullopt}, IntegerCase{"", std::nullopt},
                      IntegerCase{".", std::nullopt}, IntegerCase{"&H10", std::nullopt},
                      IntegerCase{"inf", std::nullopt}, IntegerCase{Variant::boolean(true), -1},
                      IntegerCase{Variant::integer(-5), -5}));

// Text comes back unchanged, with no quoting of its comma or quotes. Booleans print as False or
// True, and a default Variant gives empty text.
TEST(ToTextTest, GivesTheTextFormOfEachType) {
    EXPECT_EQ(ToText("a,\"b\""), "a,\"b\"");
    EXPECT_EQ(ToText(Variant::integer(-12)), "-12");
    EXPECT_EQ(ToText(Variant::boolean(false)), "False");
    EXPECT_EQ(ToText(Variant()), "");
}

} // namespace
