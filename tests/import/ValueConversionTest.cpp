/*
 * Table tests for the functions that turn raw source text into the written form of numbers, dates
 * and text, plus two randomized tests that compare a short path with the general one. Number and
 * date conversion return whether they succeeded, and a blank value converts to an empty string.
 * Date conversion takes a format already parsed by parseDateFormat, reading its order of parts and
 * its time flag, along with a two-digit-year cutoff.
 */
#include "import/ValueConversion.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace ambrel::import {
namespace {

struct NumberCase {
    const char* raw;
    char separator;
    std::optional<std::string> expected; // nullopt: does not convert
};

TEST(ImportNumber, ConvertsByDecimalSeparator) {
    // With '.' as the separator, commas and spaces group digits; with ',' the dot and comma swap
    // roles. A trailing minus or parentheses make a number negative. Leading zeros and a bare
    // trailing separator are dropped, a missing leading zero is added, and negative zero loses its
    // sign. Only spaces are trimmed, so a leading tab fails, as do exponents and currency signs.
    const NumberCase cases[] = {
        {"1234.50", '.', "1234.50"},
        {"  1,234.50  ", '.', "1234.50"},
        {"1.234,50", ',', "1234.50"},
        {"1 234 567", '.', "1234567"},
        {"-12.5", '.', "-12.5"},
        {"12.5-", '.', "-12.5"},
        {"(12.5)", '.', "-12.5"},
        {"( 1,000 )", '.', "-1000"},
        {"+7", '.', "7"},
        {"007", '.', "7"},
        {"0.050", '.', "0.050"},
        {".5", '.', "0.5"},
        {"5.", '.', "5"},
        {"-0.00", '.', "0.00"},
        {"0", '.', "0"},
        {"12345678901234567890.123456789", '.', "12345678901234567890.123456789"},
        {"", '.', ""},
        {"    ", '.', ""},
        {"12a", '.', std::nullopt},
        {"1.2.3", '.', std::nullopt},
        {"1,2,3", ',', std::nullopt},
        {"-", '.', std::nullopt},
        {"--5", '.', std::nullopt},
        {"$5", '.', std::nullopt},
        {"1e5", '.', std::nullopt},
        {"\t5", '.', std::nullopt},
    };
    for (const NumberCase& c : cases) {
        // The prefix shows that the result is appended to out, and that a failed conversion leaves
        // out as it was.
        std::string out = "kept:";
        const bool converted = convertNumber(c.raw, c.separator, out);
        EXPECT_EQ(converted, c.expected.has_value()) << c.raw;
        EXPECT_EQ(out, "kept:" + c.expected.value_or("")) << c.raw;
    }
}

struct DateCase {
    const char* raw;
    const char* format;
    int cutoff;
    std::optional<std::string> expected;
};

TEST(ImportDate, ReadsSeparatedAndRunTogetherParts) {
    // Parts may be split by separators or run together: eight digits read as a four-digit year
    // with two-digit parts, six digits as all two-digit parts, both in the format's order. Output
    // is zero-padded year-month-day, with the time after a space when the format has HNS. Seven
    // digits, a three-digit year, a fourth part or a missing time all fail. So do impossible days,
    // such as February 29 in a year divisible by 100 but not by 400.
    const DateCase cases[] = {
        {"11/03/2026", "MDY", 30, "2026-11-03"},
        {"3.11.2026", "DMY", 30, "2026-11-03"},
        {"2026-11-03", "YMD", 30, "2026-11-03"},
        {"2026-11-03", "ymd", 30, "2026-11-03"},
        {"  1/2/26  ", "MDY", 30, "2026-01-02"},
        {"20261103", "YMD", 30, "2026-11-03"},
        {"261103", "YMD", 30, "2026-11-03"},
        {"03112026", "DMY", 30, "2026-11-03"},
        {"031126", "DMY", 30, "2026-11-03"},
        {"2026 1103", "YMD", 30, "2026-11-03"},
        {"11/03/2026 14:05:09", "MDYHNS", 30, "2026-11-03 14:05:09"},
        {"20261103140509", "YMDHNS", 30, "2026-11-03 14:05:09"},
        {"261103140509", "YMDHNS", 30, "2026-11-03 14:05:09"},
        {"20261103 140509", "YMDHNS", 30, "2026-11-03 14:05:09"},
        {"3-11-2026 9:5:0", "DMYHNS", 30, "2026-11-03 09:05:00"},
        {"29/02/2024", "DMY", 30, "2024-02-29"},
        {"29/02/2000", "DMY", 30, "2000-02-29"},
        {"", "DMY", 30, ""},
        {"29/02/2026", "DMY", 30, std::nullopt},
        {"29/02/1900", "DMY", 30, std::nullopt},
        {"31/04/2026", "DMY", 30, std::nullopt},
        {"13/13/2026", "DMY", 30, std::nullopt},
        {"00/01/2026", "DMY", 30, std::nullopt},
        {"1/2/026", "DMY", 30, std::nullopt},
        {"1/2/3/4", "DMY", 30, std::nullopt},
        {"11/03", "MDY", 30, std::nullopt},
        {"2026-11-03", "DMY", 30, std::nullopt},
        {"1103202", "MDY", 30, std::nullopt},
        {"11/03/2026 24:00:00", "MDYHNS", 30, std::nullopt},
        {"11/03/2026 10:60:00", "MDYHNS", 30, std::nullopt},
        {"11/03/2026", "MDYHNS", 30, std::nullopt},
        {"no date", "MDY", 30, std::nullopt},
    };
    for (const DateCase& c : cases) {
        const auto format = parseDateFormat(c.format);
        ASSERT_TRUE(format) << c.format;
        std::string out;
        EXPECT_EQ(convertDate(c.raw, *format, c.cutoff, out), c.expected.has_value()) << c.raw;
        EXPECT_EQ(out, c.expected.value_or("")) << c.raw << " " << c.format;
    }
}

TEST(ImportDate, TwoDigitYearsAroundTheCutoff) {
    // A two-digit year below the cutoff falls in the 2000s and any other in the 1900s: with a
    // cutoff of 30, 29 gives 2029 and 30 gives 1930. A cutoff of 0 sends every year to the 1900s,
    // and 100 sends every year to the 2000s.
    const DateCase cases[] = {
        {"01/01/29", "MDY", 30, "2029-01-01"}, {"01/01/30", "MDY", 30, "1930-01-01"},
        {"01/01/00", "MDY", 30, "2000-01-01"}, {"01/01/99", "MDY", 30, "1999-01-01"},
        {"01/01/49", "MDY", 50, "2049-01-01"}, {"01/01/50", "MDY", 50, "1950-01-01"},
        {"01/01/00", "MDY", 0, "1900-01-01"},  {"01/01/99", "MDY", 100, "2099-01-01"},
        {"010129", "MDY", 30, "2029-01-01"},   {"010130", "MDY", 30, "1930-01-01"},
    };
    for (const DateCase& c : cases) {
        std::string out;
        ASSERT_TRUE(convertDate(c.raw, *parseDateFormat(c.format), c.cutoff, out)) << c.raw;
        EXPECT_EQ(out, *c.expected) << c.raw << " cutoff " << c.cutoff;
    }
}

// Plain numbers are written on a shorter way than signed ones; a plus sign
// sends the same digits the long way, which must agree.
TEST(ImportNumber, PlainNumbersConvertAsSignedOnes) {
    std::mt19937 random(3);
    for (int n = 0; n < 20000; ++n) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 12)(random), '0');
        for (char& c : text)
            c = "0123456789012345.., "[std::uniform_int_distribution<int>(0, 19)(random)];
        if (text.find_first_not_of(' ') == std::string::npos)
            continue; // blank is a missing value, a lone sign no number
        for (const char separator : {'.', ','}) {
            std::string plain;
            std::string signed_;
            EXPECT_EQ(convertNumber(text, separator, plain),
                      convertNumber("+" + text, separator, signed_))
                << text;
            // The written text must match as well as the result, including after a failure.
            EXPECT_EQ(plain, signed_) << text << " " << separator;
        }
    }
}

constexpr const char* DateFormats[] = {"MDY", "DMY", "YMD", "MDYHNS", "DMYHNS", "YMDHNS"};

// Dates written with two-digit parts, a four-digit year and one separator
// between parts are read on a shorter way; doubling every separator sends the
// same parts the long way, which must agree, valid or not.
TEST(ImportDate, TheUsualLayoutReadsAsAnyOther) {
    std::mt19937 random(11);
    const std::string separators = "-/. :T";
    auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    for (int n = 0; n < 20000; ++n) {
        const char* format = DateFormats[pick(6)];
        const auto parsed = parseDateFormat(format);
        ASSERT_TRUE(parsed);
        // Date-only formats have three parts; formats with HNS have six.
        const int parts = parsed->withTime ? 6 : 3;
        std::string usual;
        std::string doubled;
        for (int p = 0; p < parts; ++p) {
            if (p > 0) {
                const char separator = separators[static_cast<std::size_t>(pick(6))];
                usual += separator;
                doubled += std::string(2, separator);
            }
            const bool year = p < 3 && parsed->order[p] == 'Y';
            const std::string digits =
                year ? fmt::format("{:04}", pick(10000)) : fmt::format("{:02}", pick(64));
            usual += digits;
            doubled += digits;
        }
        const int cutoff = pick(100);
        std::string fromUsual;
        std::string fromDoubled;
        EXPECT_EQ(convertDate(usual, *parsed, cutoff, fromUsual),
                  convertDate(doubled, *parsed, cutoff, fromDoubled))
            << usual << " " << format;
        EXPECT_EQ(fromUsual, fromDoubled) << usual << " " << format;
    }
}

TEST(ImportDate, KnowsOnlyTheOfferedFormats) {
    // Case and surrounding spaces do not matter. The letters must be one of the three date orders,
    // optionally followed by the full HNS.
    for (const char* good : {"MDY", "DMY", "YMD", "MDYHNS", "dmyhns", " YMDHNS "})
        EXPECT_TRUE(parseDateFormat(good)) << good;
    for (const char* bad : {"", "YDM", "MD", "MDYHN", "MDYHNSX", "ISO"})
        EXPECT_FALSE(parseDateFormat(bad)) << bad;
}

TEST(ImportText, TrimsOrKeepsAndConvertsToUtf8) {
    struct Case {
        const char* raw;
        TextFormat format;
        bool utf8;
        const char* expected;
    };
    // Trim removes only spaces and leaves tabs. Unless the input is marked as UTF-8, each byte
    // above 0x7F is taken as one character and written as multi-byte UTF-8. Input already marked
    // UTF-8 is only trimmed.
    const Case cases[] = {
        {"  a b  ", TextFormat::Trim, false, "a b"},
        {"  a b  ", TextFormat::Raw, false, "  a b  "},
        {"\tx\t", TextFormat::Trim, false, "\tx\t"},
        {"Caf\xE9 \x80", TextFormat::Trim, false, "Caf\xC3\xA9 \xE2\x82\xAC"},
        {" Caf\xC3\xA9 ", TextFormat::Trim, true, "Caf\xC3\xA9"},
        // Long texts are tested for non-ASCII bytes eight at a time.
        {"Stra\xDF"
         "enbahn",
         TextFormat::Trim, false,
         "Stra\xC3\x9F"
         "enbahn"},
        {"Grand Caf\xE9", TextFormat::Raw, false, "Grand Caf\xC3\xA9"},
        {"Caf\xE9 du Nord, Rue 9", TextFormat::Raw, false, "Caf\xC3\xA9 du Nord, Rue 9"},
    };
    for (const Case& c : cases) {
        std::string out;
        convertText(c.raw, c.format, c.utf8, out);
        EXPECT_EQ(out, c.expected) << c.raw;
    }
}

} // namespace
} // namespace ambrel::import
