#pragma once

#include <cstddef>
#include <string_view>

namespace ambrel {

// The number at the start of a text, read the classic way: leading blanks
// are skipped, then a sign, digits, a decimal point and an exponent are
// taken; "&H" and "&O" read hexadecimal and octal digits. Reading stops at
// the first other character; a text that does not begin with a number reads as 0.
double LeadingNumber(std::string_view text);

// Length of the decimal number at the start of s: a sign, digits with an
// optional fraction, and an exponent when digits follow its letter; 0 when s
// does not begin with one.
std::size_t DecimalLength(std::string_view s);

} // namespace ambrel
