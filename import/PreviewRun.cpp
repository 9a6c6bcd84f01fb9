/*
 * Builds a preview of the records a model makes from given lines. previewRecords makes a plan,
 * returning a model error as text instead of throwing, and adds hidden LineNo fields for each
 * section. It feeds the lines to the delimited or fixed assembler and collects rows, unmatched
 * lines and warnings through PreviewEvents. placeWarnings then ties each field warning to the
 * cells it concerns. Line numbers count from 1 inside and from 0 in the result.
 */
#include "import/PreviewRun.h"

#include "import/DelimitedAssembler.h"
#include "import/FixedAssembler.h"
#include "import/ModelPlan.h"
#include "services/Cp1252Utf8.h"

#include <ambrel/AmError.h>

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace ambrel::import {

namespace {

constexpr std::int64_t NoLine = -1;

std::int64_t lineNumberOf(const std::string& text) {
    std::int64_t number = NoLine;
    // On failure from_chars leaves number unchanged, so text not starting with digits gives
    // NoLine; "12" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

SourceFileInfo fileInfo(const std::string& sourceFile) {
    SourceFileInfo info;
    info.full = cp1252ToUtf8(sourceFile);
    // Splits at the last slash or backslash: "C:\\data\\a.txt" gives folder "C:\\data\\" and name
    // "a.txt"; with no separator the folder is empty.
    const auto slash = info.full.find_last_of("/\\");
    info.folder = slash == std::string::npos ? std::string() : info.full.substr(0, slash + 1);
    info.name = slash == std::string::npos ? info.full : info.full.substr(slash + 1);
    return info;
}

// Adds a hidden LineNo field to each marker's section (one for a delimited
// model) behind the model's own fields, so that every record tells the line
// each of its sections was read at. Gives the number of fields added.
std::size_t addSectionLineFields(ModelPlan& plan) {
    FieldPlan lineNo;
    lineNo.kind = FieldKind::Variable;
    lineNo.variable = VariableValue::LineNo;
    // A delimited model has one section and the field needs no marker.
    if (plan.delimited) {
        plan.fields.push_back(lineNo);
        return 1;
    }
    for (std::size_t m = 0; m < plan.markers.size(); ++m) {
        lineNo.marker = static_cast<int>(m);
        // Listed in the marker's fields, the hidden field is filled with the line of that marker's
        // match.
        plan.markers[m].fields.push_back(plan.fields.size());
        plan.fields.push_back(lineNo);
    }
    return plan.markers.size();
}

// Collects what the assembler gives: the records with their section lines,
// the warnings for placing later, and the unmatched lines.
class PreviewEvents : public FileEvents {
public:
    PreviewEvents(const ModelPlan& plan, std::size_t visible, std::size_t sections,
                  RecordPreview& result)
        : plan_(plan)
        , visible_(visible)
        , sections_(sections)
        , result_(result) {}

    void record(std::vector<std::string>& values, std::size_t recordKind) override {
        // RecordNo cells get the row number from 1, counted over every row of the preview.
        const std::string number = std::to_string(result_.rows.size() + 1);
        for (const std::size_t column : plan_.recordNoColumns[recordKind])
            values[column] = number;
        const std::size_t first = sectionLines.size();
        // The hidden values sit after the visible ones, one per section, and sectionLines stores
        // them row by row.
        for (std::size_t s = 0; s < sections_; ++s)
            sectionLines.push_back(lineNumberOf(values[visible_ + s]));
        const std::int64_t made = sectionLines[first + (plan_.delimited ? 0 : recordKind)];
        result_.rowLines.push_back(made == NoLine ? NoLine : made - 1);
        // Only visible values are kept; the hidden LineNo values are dropped.
        std::vector<std::string> row(visible_);
        for (std::size_t c = 0; c < visible_; ++c)
            row[c] = std::move(values[c]);
        result_.rows.push_back(std::move(row));
    }
    void warning(Warning warning) override { warnings.push_back(std::move(warning)); }
    void unmatched(std::int64_t line, std::string_view text) override {
        // The plan here is made with utf8Sources false, so unmatched text is converted from
        // Windows-1252.
        result_.unmatched.push_back(
            PreviewLine{line - 1, plan_.utf8Sources ? std::string(text) : cp1252ToUtf8(text)});
    }
    bool stopped() const override { return false; }

    // Per row, the line (from 1) each section was read at, or NoLine.
    std::vector<std::int64_t> sectionLines;
    std::vector<Warning> warnings;

private:
    const ModelPlan& plan_;
    std::size_t visible_;
    std::size_t sections_;
    RecordPreview& result_;
};

std::string dateFormatName(const DateFormat& format) {
    // The order's three letters, with HNS added when the format has a time part, such as "DMYHNS".
    return std::string(format.order, 3) + (format.withTime ? "HNS" : "");
}

// Puts each warning about a field on the cells whose value came from the line
// the warning names: a field's value is read at its section's line plus its
// line offset.
void placeWarnings(const ModelPlan& plan, std::size_t visible, std::size_t sections,
                   const PreviewEvents& events, RecordPreview& result) {
    // Counts every warning, including those placed on no cell.
    result.warnings = events.warnings.size();
    std::unordered_map<std::string, std::vector<std::size_t>> fieldsByName;
    std::vector<std::unordered_map<std::int64_t, std::vector<std::size_t>>> rowsBySectionLine;
    for (const Warning& warning : events.warnings) {
        if (warning.field.empty())
            continue;
        // The maps are built on the first warning that names a field, so runs without one skip
        // them.
        if (fieldsByName.empty()) {
            for (std::size_t f = 0; f < visible; ++f)
                fieldsByName[cp1252ToUtf8(plan.fields[f].name)].push_back(f);
            rowsBySectionLine.resize(sections);
            for (std::size_t row = 0; row < result.rows.size(); ++row) {
                for (std::size_t s = 0; s < sections; ++s) {
                    const std::int64_t line = events.sectionLines[row * sections + s];
                    if (line != NoLine)
                        rowsBySectionLine[s][line].push_back(row);
                }
            }
        }
        const auto named = fieldsByName.find(warning.field);
        if (named == fieldsByName.end())
            continue;
        for (const std::size_t f : named->second) {
            const FieldPlan& field = plan.fields[f];
            const int section = plan.delimited ? 0 : field.marker;
            if (section < 0)
                continue;
            const std::int64_t offset = plan.delimited ? 0 : field.lineOffset;
            const auto& rows = rowsBySectionLine[static_cast<std::size_t>(section)];
            const auto at = rows.find(warning.line - offset);
            if (at == rows.end())
                continue;
            std::string message = warning.message;
            if (field.kind == FieldKind::Date)
                message += " " + dateFormatName(field.dateFormat);
            for (const std::size_t row : at->second)
                result.cellWarnings.push_back(CellWarning{row, f, warning.text, message});
        }
    }
    // A stable sort keeps the warnings of one cell in the order they came.
    std::stable_sort(result.cellWarnings.begin(), result.cellWarnings.end(),
                     [](const CellWarning& a, const CellWarning& b) {
                         return a.row != b.row ? a.row < b.row : a.column < b.column;
                     });
}

template <typename Assembler> void feed(Assembler& assembler, std::span<const std::string> lines) {
    static const std::string LineEnd = "\r\n";
    SourceLine line;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        line.text = lines[i];
        // Every line but the last gets a CRLF ending, and numbers count from 1; finish lets the
        // assembler give what is still pending.
        line.ending = i + 1 < lines.size() ? std::string_view(LineEnd) : std::string_view();
        line.number = static_cast<std::int64_t>(i) + 1;
        assembler.add(line);
    }
    assembler.finish();
}

} // namespace

RecordPreview previewRecords(const AmModel& model, std::span<const std::string> lines,
                             const std::string& sourceFile) {
    RecordPreview result;
    ModelPlan plan;
    try {
        plan = makeModelPlan(model, false);
    } catch (const AmError& error) {
        result.error = cp1252ToUtf8(error.description());
        return result;
    }
    for (const Column& column : plan.columns)
        result.columns.push_back(column.name);
    const std::size_t visible = plan.fields.size();
    // Taken before the hidden fields are added, so visible counts only the model's own fields.
    const std::size_t sections = addSectionLineFields(plan);
    const SourceFileInfo file = fileInfo(sourceFile);
    PreviewEvents events(plan, visible, sections, result);
    if (plan.delimited) {
        // The delimited assembler detects a header line by itself and uses the default maximum
        // line length.
        DelimitedAssembler assembler(plan, file, events, HeaderLine::Auto, DefaultMaxLineLength);
        feed(assembler, lines);
    } else {
        FixedAssembler assembler(plan, file, events, DefaultMaxPendingRecords);
        feed(assembler, lines);
    }
    placeWarnings(plan, visible, sections, events, result);
    return result;
}

} // namespace ambrel::import
