#pragma once

#include <string_view>

namespace ambrel {

// The number at the start of a text, read the classic way: leading blanks
// are skipped, then a sign, digits, a decimal point and an exponent are
// taken; "&H" and "&O" read hexadecimal and octal digits. Reading stops at
// the first other character; a text that does not begin with a number reads as 0.
double LeadingNumber(std::string_view text);

} // namespace ambrel
