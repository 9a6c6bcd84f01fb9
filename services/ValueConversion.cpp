/*
 * Converts host values for the setters. Text goes through parseDecimal, which accepts it only when
 * DecimalLength covers the whole space-trimmed text and from_chars reads all of it, so "12abc", an
 * empty text and an out-of-range "1e999" all fail. An Empty value converts to False, 0 or an empty
 * text, while Missing fails every conversion except ToText, which gives an empty text.
 */
#include "ValueConversion.h"

#include "LeadingNumber.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace ambrel {

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

char firstUpper(std::string_view text) {
    return text.empty() ? '\0'
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
}

std::int16_t sixteenBitValue(const std::string& text) {
    // Any value ToInt16 refuses becomes 0: "40000" and "abc" give 0, and "2.5" gives 2.
    return ToInt16(Variant(text)).value_or(0);
}

namespace {

// A decimal number: optional sign, digits with an optional fraction, an
// optional exponent; nothing else around it but spaces.
std::optional<double> parseDecimal(std::string_view text) {
    // Only spaces are trimmed, so a tab around the number makes it fail.
    const std::string_view s = trimSpaces(text);
    const std::size_t length = DecimalLength(s);
    if (length == 0 || length != s.size())
        return std::nullopt;
    // from_chars reads independently of the process locale; it takes no plus sign.
    const std::string_view digits = s.front() == '+' ? s.substr(1) : s;
    double number = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

// Letters are folded with std::toupper one byte at a time, so equal lengths are required first.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

std::optional<bool> ToBoolean(const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Empty:
        return false;
    case Variant::Type::Missing:
        return std::nullopt;
    case Variant::Type::Integer:
    case Variant::Type::Boolean:
        return value.asBoolean();
    case Variant::Type::Text:
        break;
    }
    const std::string_view s = trimSpaces(value.asText());
    // Words are tried before numbers, so " true " is True and " 0.0 " is False by its value.
    if (equalsIgnoringCase(s, "#TRUE#") || equalsIgnoringCase(s, "True"))
        return true;
    if (equalsIgnoringCase(s, "#FALSE#") || equalsIgnoringCase(s, "False"))
        return false;
    if (const auto number = parseDecimal(s))
        return *number != 0.0;
    return std::nullopt;
}

std::optional<std::int16_t> ToInt16(const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Empty:
        return 0;
    case Variant::Type::Missing:
        return std::nullopt;
    case Variant::Type::Integer:
    case Variant::Type::Boolean:
        return value.asInteger();
    case Variant::Type::Text:
        break;
    }
    const auto number = parseDecimal(value.asText());
    if (!number)
        return std::nullopt;
    // The default rounding mode sends halves to the even neighbour.
    const double rounded = std::nearbyint(*number);
    // The range is checked after rounding: "32767.5" rounds to 32768 and fails, while "-32768.4"
    // gives -32768.
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::string ToText(const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Text:
        return value.asText();
    case Variant::Type::Integer:
        // std::to_string gives plain decimal digits, with a minus sign and no grouping.
        return std::to_string(value.asInteger());
    case Variant::Type::Boolean:
        return value.asBoolean() ? "True" : "False";
    case Variant::Type::Empty:
    case Variant::Type::Missing:
        break;
    }
    return {};
}

} // namespace ambrel
