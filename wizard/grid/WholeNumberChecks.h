#pragma once

#include <cstdint>
#include <string>

namespace ambrel {

// The checks the grid editors run on a whole-number cell. Each reads the text
// as a number (blanks around it, a sign and a fraction are allowed; the
// fraction goes to the nearest whole number, halves to the even one). On a
// pass it sets value and answers true; on a fail it shows "Invalid property
// value" (OK, title "Ambrel") and answers false. Numbers outside 16 bits fail
// too: every such cell ends in a 16-bit property of a field or marker.
bool CheckInteger(const std::string& text, std::int32_t& value);
bool CheckPositiveInteger(const std::string& text, std::int32_t& value);
bool CheckNonNegativeInteger(const std::string& text, std::int32_t& value);

// The signature the column table of a grid uses for its check.
using WholeNumberCheck = bool (*)(const std::string& text, std::int32_t& value);

} // namespace ambrel
