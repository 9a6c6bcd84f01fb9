/*
 * Cuts source text into field values. It takes column slices counted in bytes or in UTF-8
 * characters and picks delimited subfields by position from either end. Variable values come from
 * the file's names or the line number. Repeat fields carry forward the last non-empty value.
 * Warnings go to the events with their raw text turned into UTF-8.
 */
#include "import/FieldValues.h"

#include "services/Cp1252Utf8.h"
#include "source/ConvertDelimited.h"

#include <fmt/format.h>

namespace ambrel::import {

namespace {

// The byte offset of character column (from 0) in UTF-8 text.
std::size_t utf8Offset(std::string_view text, std::size_t column) {
    // Each step passes one lead byte and then every continuation byte (10xxxxxx), so one column is
    // one whole character. E.g. "é" is C3 A9, so column 1 gives offset 2; a column past the end
    // gives text.size().
    std::size_t at = 0;
    for (; at < text.size() && column > 0; --column) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

} // namespace

std::string_view columnsOf(std::string_view line, int start, int length, bool utf8) {
    // Columns count from 1, and columns before column 1 are taken off the length: start -1 with
    // length 5 gives first -2, then count 3 and first 0, so columns 1 to 3.
    long first = static_cast<long>(start) - 1;
    long count = length;
    if (first < 0) {
        count += first;
        first = 0;
    }
    if (count <= 0)
        return {};
    if (utf8) {
        const std::size_t from = utf8Offset(line, static_cast<std::size_t>(first));
        const std::string_view rest = line.substr(from);
        return rest.substr(0, utf8Offset(rest, static_cast<std::size_t>(count)));
    }
    // Byte columns past the line's end give empty text; substr clips a count that runs past the
    // end.
    if (static_cast<std::size_t>(first) >= line.size())
        return {};
    return line.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

FieldValues::FieldValues(const ModelPlan& plan, const SourceFileInfo& file, FileEvents& events)
    : plan_(plan)
    , file_(file)
    , events_(events)
    , lastValues_(plan.fields.size()) {
    for (std::size_t f = 0; f < plan.fields.size(); ++f) {
        if (plan.fields[f].repeat)
            repeatFields_.push_back(f);
    }
}

std::string_view FieldValues::subfield(const FieldPlan& field, std::string_view text) {
    std::size_t filled = 0;
    delimited::cutLine(text, field.subDelimiter, field.subQualifier, pieces_, filled);
    const long n = field.subfieldNo;
    const long count = static_cast<long>(filled);
    // A positive subfieldNo counts from 1 at the start, a negative one from the end: with 4
    // pieces, -1 gives index 3, and an index outside the pieces gives empty text.
    const long index = n > 0 ? n - 1 : count + n;
    if (index < 0 || index >= count)
        return {};
    return pieces_[static_cast<std::size_t>(index)];
}

std::string FieldValues::sourceText(std::string_view raw) const {
    return plan_.utf8Sources ? std::string(raw) : cp1252ToUtf8(raw);
}

void FieldValues::warn(std::int64_t line, std::string field, std::string message,
                       std::string_view raw) {
    events_.warning(
        Warning{file_.full, line, std::move(field), std::move(message), sourceText(raw)});
}

// Out of the way of the values that convert, which are nearly all.
[[gnu::cold, gnu::noinline]] void FieldValues::warnNotConverted(const FieldPlan& field,
                                                                const char* what,
                                                                std::int64_t lineNo,
                                                                std::string_view raw) {
    warn(lineNo, sourceText(field.name), fmt::format("the value {}", what), raw);
}

void FieldValues::variable(std::size_t f, std::int64_t sectionLine, std::string& out) const {
    switch (plan_.fields[f].variable) {
    case VariableValue::FileName:
        out = file_.name;
        break;
    case VariableValue::FilePath:
        out = file_.folder;
        break;
    case VariableValue::FileFull:
        out = file_.full;
        break;
    case VariableValue::LineNo:
        out = std::to_string(sectionLine);
        break;
    case VariableValue::RecordNo:
        out.clear();
        break;
    }
}

void FieldValues::repeat(std::vector<std::string>& values) {
    for (const std::size_t f : repeatFields_) {
        // A non-empty value becomes the remembered one; an empty one takes the last remembered
        // value, which starts empty for each field.
        if (values[f].empty())
            values[f] = lastValues_[f];
        else
            lastValues_[f] = values[f];
    }
}

} // namespace ambrel::import
