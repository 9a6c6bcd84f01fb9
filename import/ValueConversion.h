#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ambrel::import {

// The conversions of a field's taken text by its kind and format. Each
// appends its result to out and gives false when the text does not convert
// (out then gets nothing). An empty or all-space text is a missing value:
// empty, and no failure.

enum class TextFormat { Trim, Raw };
// Windows-1252 text (or UTF-8 when the sources are read so) to UTF-8.
void convertText(std::string_view raw, TextFormat format, bool utf8Source, std::string& out);

// A number with decimalSeparator ('.' or ','): spaces and the other separator
// are dropped, a leading or trailing minus or enclosing parentheses make it
// negative. The result is plain decimal text with '.', digits as given
// (leading zeros of the whole part dropped).
bool convertNumber(std::string_view raw, char decimalSeparator, std::string& out);

// The order of a date's parts, and whether hours, minutes, seconds follow.
struct DateFormat {
    char order[3] = {'M', 'D', 'Y'};
    bool withTime = false;
};
// "MDY", "DMY", "YMD" and their "HNS" forms, in any letter case.
std::optional<DateFormat> parseDateFormat(std::string_view format);

// ISO 8601 text ("2026-11-03", "2026-11-03 14:05:09"). A two-digit year
// below cutoff lies in the 2000s, any other in the 1900s.
bool convertDate(std::string_view raw, const DateFormat& format, int cutoff, std::string& out);

} // namespace ambrel::import
