#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel::delimited {

// Cuts a line into the slots of values from the first on, reusing the strings
// they hold, by finding one value's end after the other: any delimiter, any
// placement of qualifiers. filled counts the slots that hold a value of this
// line. The delimiter is not empty; a qualifier of other than one character
// never opens a value. False when the line holds more than MaxValues values:
// the first MaxValues are in their slots.
bool cutByScanning(std::string_view line, std::string_view delimiter, std::string_view qualifier,
                   std::vector<std::string>& values, std::size_t& filled);

} // namespace ambrel::delimited
