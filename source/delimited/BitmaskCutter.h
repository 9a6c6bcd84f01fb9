#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel::delimited {

enum class CutOutcome {
    Whole,         // every value of the line is in its slot
    TooManyValues, // the first MaxValues values are in their slots
    Irregular, // nothing is cut: a qualifier stands where only the scanning cutter reads it right
};

// Cuts a line by a one-byte delimiter into the slots of values from the first
// on, reusing the strings they hold, when every qualifier in it is regular:
// each value either holds no qualifier or is wholly qualified ("a""b"), with
// its closing qualifier right before the delimiter or the line's end. Such a
// line is cut from bit masks of its delimiters and qualifiers, found for 64
// bytes at a time, so finding one value's end does not wait for the value
// before. filled counts the slots that hold a value of this line. Without a
// qualifier every line is regular. The qualifier differs from the delimiter.
CutOutcome cutByBitmasks(std::string_view line, char delimiter, std::optional<char> qualifier,
                         std::vector<std::string>& values, std::size_t& filled);

} // namespace ambrel::delimited
