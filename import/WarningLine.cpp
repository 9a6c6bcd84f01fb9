/*
 * Formats one warning as one line; the line number, field name and quoted text appear only when
 * set (a line above zero, non-empty strings).
 */
#include "import/WarningLine.h"

#include <fmt/format.h>

namespace ambrel::import {

std::string warningLine(const Warning& warning) {
    std::string line = warning.file;
    if (warning.line > 0)
        line += fmt::format(":{}", warning.line);
    line += ": ";
    if (!warning.field.empty())
        line += "field '" + warning.field + "': ";
    line += warning.message;
    if (!warning.text.empty())
        line += ": \"" + warning.text + "\"";
    return line;
}

} // namespace ambrel::import
