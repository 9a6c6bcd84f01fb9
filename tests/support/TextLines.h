#pragma once

#include <initializer_list>
#include <string>

namespace ambrel::testing {

// "line <first>", "line <first + 1>", ... count lines, CR LF between them and
// none after the last.
inline std::string numberedLines(int count, int first) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += "\r\n";
        text += "line " + std::to_string(first + i);
    }
    return text;
}

// The items, each followed by CR LF, as the lines of a file.
inline std::string crlfLines(std::initializer_list<std::string> items) {
    std::string text;
    for (const std::string& item : items)
        text += item + "\r\n";
    return text;
}

} // namespace ambrel::testing
