/*
 * Orders grid cells. A cell reads as a number once spaces and one leading plus are trimmed; two
 * such cells compare by value, and any other pair compares byte by byte.
 */
#include "GenericOrder.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace ambrel {

namespace {

std::optional<double> readNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return std::nullopt;
    double value = 0.0;
    // Fixed format takes no exponent, and the whole trimmed span must be used, so "1e3" and "12a"
    // both stay text.
    const auto [end, error] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

} // namespace

bool readsAsNumber(const std::string& text) {
    return readNumber(text).has_value();
}

int compareGeneric(const std::string& a, const std::string& b) {
    const auto x = readNumber(a);
    const auto y = readNumber(b);
    if (x && y)
        return *x < *y ? -1 : (*y < *x ? 1 : 0);
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

} // namespace ambrel
