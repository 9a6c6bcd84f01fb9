/*
 * Reads the number that a text starts with and ignores whatever follows. LeadingNumber skips
 * blanks and reads &H and &O radix prefixes itself. Otherwise it measures the decimal number with
 * DecimalLength and converts that prefix with from_chars. A text with no number gives 0.
 */
#include "LeadingNumber.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace ambrel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Digits of a radix prefix: "&H" hexadecimal, "&O" octal.
double radixNumber(std::string_view digits, int radix) {
    double value = 0.0;
    for (const char c : digits) {
        const int upper = std::toupper(static_cast<unsigned char>(c));
        int digit = -1;
        if (isDigit(c))
            digit = c - '0';
        else if (upper >= 'A' && upper <= 'F')
            digit = upper - 'A' + 10;
        // Reading stops at the first character that is not a digit of the radix, so "&H1G" gives 1
        // and "&O19" gives 1.
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    return value;
}

// A number beyond the range of a double: too large unless its exponent is
// negative or, without an exponent, nothing stands before its decimal point
// but zeros. from_chars leaves its result alone in either case.
double outOfRange(std::string_view number) {
    const bool negative = number.front() == '-';
    const auto exponent = number.find_first_of("eE");
    bool tiny = false;
    if (exponent != std::string_view::npos) {
        tiny = exponent + 1 < number.size() && number[exponent + 1] == '-';
    } else {
        const std::string_view whole = number.substr(0, number.find('.'));
        // Without an exponent, an out-of-range value counts as tiny only when its whole part is
        // zeros and signs. For example, "0." followed by 400 zeros and a 1 gives 0.0, while a 1
        // followed by 400 digits gives HUGE_VAL.
        tiny = whole.find_first_not_of("+-0") == std::string_view::npos;
    }
    const double magnitude = tiny ? 0.0 : HUGE_VAL;
    return negative ? -magnitude : magnitude;
}

} // namespace

std::size_t DecimalLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t mantissaStart = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    const std::size_t mantissa = i - mantissaStart;
    // A lone sign or a lone dot is no number, while ".5" and "5." both are.
    if (mantissa == 0 || (mantissa == 1 && s[mantissaStart] == '.'))
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        // An exponent counts only when a digit follows it, so "2e" and "2e+" both stop after the
        // 2.
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

double LeadingNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    // The radix prefix is handled before any decimal check, so "&H" alone gives 0.
    if (text.size() >= 2 && text[0] == '&') {
        const char radix = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
        if (radix == 'H')
            return radixNumber(text.substr(2), 16);
        if (radix == 'O')
            return radixNumber(text.substr(2), 8);
    }
    std::string_view number = text.substr(0, DecimalLength(text));
    if (number.empty())
        return 0.0;
    // from_chars takes no plus sign and reads independently of the locale.
    if (number.front() == '+')
        number.remove_prefix(1);
    double value = 0.0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec ==
        std::errc::result_out_of_range)
        return outOfRange(number);
    return value;
}

} // namespace ambrel
