/*
 * Turns a delimiter token into the characters it stands for: TokenToChar trims and upper-cases the
 * token, matches it against the named tokens, reads a braced number as a character code, and
 * otherwise gives back the caller's text.
 */
#include "LeadingNumber.h"
#include "basAm.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

namespace ambrel {

namespace {

// {NULL} is given an explicit length so it holds one zero byte, while {NONE} is empty.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> NamedTokens = {{
    {"{TAB}", "\t"},
    {"{SPACE}", " "},
    {"{NULL}", std::string_view("\0", 1)},
    {"{COMMA}", ","},
    {"{NONE}", ""},
    {"{DBLQUOTE}", "\""},
    {"{DQUOTE}", "\""},
    {"{SGLQUOTE}", "'"},
    {"{SQUOTE}", "'"},
    {"{COLON}", ":"},
    {"{SEMICOLON}", ";"},
}};

std::string trimmedUpper(const std::string& t) {
    const auto first = t.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::string u = t.substr(first, t.find_last_not_of(' ') - first + 1);
    std::transform(u.begin(), u.end(), u.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return u;
}

// "{124}": the character with that code; a code outside 0..255 gives nothing.
std::string numericToken(std::string_view inner) {
    // The default rounding mode sends halves to the even neighbour.
    const double code = std::nearbyint(LeadingNumber(inner));
    // For example, {2.5} rounds to 2, while {300} or {-1} gives nothing.
    if (!(code >= 0.0 && code <= 255.0))
        return {};
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

} // namespace

std::string TokenToChar(const std::string& t) {
    const std::string u = trimmedUpper(t);
    for (const auto& [token, character] : NamedTokens) {
        if (u == token)
            return std::string(character);
    }
    if (u.size() >= 2 && u.front() == '{' && u.back() == '}')
        return numericToken(std::string_view(u).substr(1, u.size() - 2));
    // Unmatched text comes back untrimmed and in its own case; only an empty token becomes a
    // comma.
    return t.empty() ? "," : t;
}

} // namespace ambrel
