#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel {

// Cuts one line into its values by a delimiter, honouring a text qualifier.
// values gets slots 0..count, the last one always present and empty. Lines of
// any length are split; a line of more than 32767 values is refused with a
// clear message (once per call), keeping the values cut so far.
// A failure shows its description titled "Error in ConvertDelimited"; the
// values cut so far stay.
void ConvertDelimited(std::string_view line, std::string_view delimiter, std::string_view qualifier,
                      std::vector<std::string>& values, std::int16_t& count);

namespace delimited {

// Cuts one line as ConvertDelimited does, into the slots of values from the
// first on (reusing the strings they hold), without any message: filled
// counts the slots that hold a value of this line. The delimiter is not
// empty. False when the line holds more than 32767 values: the first 32767
// are in their slots.
bool cutLine(std::string_view line, std::string_view delimiter, std::string_view qualifier,
             std::vector<std::string>& values, std::size_t& filled);

} // namespace delimited

} // namespace ambrel
