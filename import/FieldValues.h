#pragma once

#include "import/FileEvents.h"
#include "import/ModelPlan.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel::import {

// Turns the text taken for a field into its value: subfield, then the
// conversion by kind and format; a value that does not convert becomes empty
// and gives a warning. Also gives the Variable values and fills Repeat
// fields from the file's earlier records.
class FieldValues {
public:
    FieldValues(const ModelPlan& plan, const SourceFileInfo& file, FileEvents& events);

    // The value of field f from taken, read on source line lineNo, into out.
    void convert(std::size_t f, std::string_view taken, std::int64_t lineNo, std::string& out);
    // The value of a Variable field other than RecordNo; sectionLine is the
    // line its section's marker matched (or the record's line).
    void variable(std::size_t f, std::int64_t sectionLine, std::string& out) const;
    // Fills the empty Repeat fields of a finished record, in output order.
    void repeat(std::vector<std::string>& values);

    // Text that names a source line in a warning, in UTF-8.
    std::string sourceText(std::string_view raw) const;
    void warn(std::int64_t line, std::string field, std::string message, std::string_view raw);

private:
    std::string_view subfield(const FieldPlan& field, std::string_view text);
    [[gnu::cold]] void warnNotConverted(const FieldPlan& field, const char* what,
                                        std::int64_t lineNo, std::string_view raw);

    const ModelPlan& plan_;
    const SourceFileInfo& file_;
    FileEvents& events_;
    std::vector<std::string> pieces_;
    std::vector<std::string> lastValues_; // per field, for Repeat
    std::vector<std::size_t> repeatFields_;
};

// Inline: it runs for every field of every record, mostly only to pass the
// text on to its kind's conversion.
inline void FieldValues::convert(std::size_t f, std::string_view taken, std::int64_t lineNo,
                                 std::string& out) {
    const FieldPlan& field = plan_.fields[f];
    out.clear();
    const std::string_view text = field.subfieldNo != 0 ? subfield(field, taken) : taken;
    switch (field.kind) {
    case FieldKind::Text:
        convertText(text, field.textFormat, plan_.utf8Sources, out);
        break;
    case FieldKind::Numeric:
        if (!convertNumber(text, field.decimalSeparator, out))
            warnNotConverted(field, "is not a number", lineNo, text);
        break;
    case FieldKind::Date:
        if (!convertDate(text, field.dateFormat, plan_.yearCutoff, out))
            warnNotConverted(field, "is not a date of the format", lineNo, text);
        break;
    case FieldKind::Variable:
        break;
    }
}

// The columns start .. start + length - 1 of a line (from 1), as far as the
// line reaches; columns count bytes, or characters of UTF-8 text.
std::string_view columnsOf(std::string_view line, int start, int length, bool utf8);

} // namespace ambrel::import
