/*
 * Supplies the fixed word lists a field editor offers: the four type words, and the formats that
 * go with a type.
 */
#include "FieldFormats.h"

#include <cctype>

namespace ambrel {

const std::vector<std::string>& FieldTypeWords() {
    // Built once, on the first call, and shared by every caller.
    static const std::vector<std::string> words{"Text", "Numeric", "Date", "Variable"};
    return words;
}

std::vector<std::string> FormatsOfType(const std::string& type) {
    // An empty type reads as the null character and so gets the empty list.
    switch (type.empty() ? '\0' : std::toupper(static_cast<unsigned char>(type[0]))) {
    case 'T':
        return {"Trim", "Raw"};
    case 'N':
        return {".", ","};
    case 'D':
        return {"MDY", "DMY", "YMD", "MDYHNS", "DMYHNS", "YMDHNS"};
    case 'V':
        return {"FileName", "FilePath", "FileFull", "RecordNo", "LineNo"};
    default:
        return {};
    }
}

} // namespace ambrel
