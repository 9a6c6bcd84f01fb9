/*
 * Test helpers that build AmModel definitions and run an import into a sink that keeps everything
 * in memory. addField and addMarker copy plain definitions into the model. runImport routes
 * warnings and unmatched lines into a heap RunResult and runs ImportRun into that result's
 * CollectingSink. runOn first writes the text to a temporary source file, and columnValues reads
 * one column back by its name.
 */
#pragma once

#include "import/ImportRun.h"
#include "import/RecordSink.h"
#include "model/AmModel.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ambrel::testing {

// A sink that keeps everything it is given.
class CollectingSink : public import::RecordSink {
public:
    // Each begin replaces the column list, while rows keep growing across writes; every write
    // copies its values into a new row.
    void begin(const std::vector<import::Column>& c) override { columns = c; }
    void write(std::span<const std::string> values) override {
        rows.emplace_back(values.begin(), values.end());
    }
    void commit() override { committed = true; }
    void rollback() noexcept override { rolledBack = true; }

    std::vector<import::Column> columns;
    std::vector<std::vector<std::string>> rows;
    bool committed = false;
    bool rolledBack = false;
};

// The defaults describe a one-character text field at column 1 of the record line in section 1, so
// tests set only what differs, e.g. {.name = "Item", .start = 3, .length = 10}.
struct FieldDefinition {
    std::string name{};
    std::string typ = "T";
    std::string format{};
    std::int16_t section = 1;
    std::int16_t line = 0;
    std::int16_t start = 1;
    std::int16_t length = 1;
    std::int16_t fileFieldNo = 0;
    bool repeat = false;
    std::int16_t subfieldNo = 0;
    std::string subDelimiter{};
    std::string subQualifier{};
};

// fileFieldNo feeds FileDelimFieldNo, and the three subfield members feed DelimFieldNo,
// Delimiter_FR and DelimTextQual_FR.
inline void addField(AmModel& model, const FieldDefinition& definition) {
    AmModelField field;
    field.Name = definition.name;
    field.Typ = definition.typ;
    field.Format = definition.format;
    field.Section = definition.section;
    field.Line = definition.line;
    field.Start = definition.start;
    field.Length = definition.length;
    field.FileDelimFieldNo = definition.fileFieldNo;
    field.Repeat = definition.repeat;
    field.DelimFieldNo = definition.subfieldNo;
    field.Delimiter_FR = definition.subDelimiter;
    field.DelimTextQual_FR = definition.subQualifier;
    model.AddField(field);
}

inline void addMarker(AmModel& model, std::int16_t section, const std::string& str,
                      const std::string& typ) {
    AmModelMarker marker;
    marker.Section = section;
    marker.Str = str;
    marker.Typ = typ;
    model.AddMarker(marker);
}

// What a run gave: the sink's records and the warnings and unmatched lines.
struct RunResult {
    CollectingSink sink;
    import::RunSummary summary;
    std::vector<import::Warning> warnings;
    std::vector<import::UnmatchedLine> unmatched;
};

// The result lives on the heap so the callbacks, which hold a reference to it, see a fixed address
// for the whole run. Any onWarning or onUnmatched the caller set is replaced.
inline std::unique_ptr<RunResult> runImport(const AmModel& model, import::RunOptions options) {
    auto result = std::make_unique<RunResult>();
    options.onWarning = [&r = *result](const import::Warning& w) { r.warnings.push_back(w); };
    options.onUnmatched = [&r = *result](const import::UnmatchedLine& u) {
        r.unmatched.push_back(u);
    };
    import::ImportRun run(model, std::move(options));
    result->summary = run.run(result->sink);
    return result;
}

// Runs the model over one source file holding text.
inline std::unique_ptr<RunResult> runOn(const AmModel& model, const std::string& text,
                                        import::RunOptions options = {}) {
    // The folder is local, so its file only has to last through runImport, which finishes the run
    // before it returns.
    TempFolder folder;
    options.sources = {folder.write("source.txt", text)};
    return runImport(model, std::move(options));
}

// The column of each row, by column name.
inline std::vector<std::string> columnValues(const RunResult& result, const std::string& name) {
    // An unknown name leaves c at the column count, so each row no longer than the column list
    // yields "<no column Name>" instead of a value.
    std::size_t c = 0;
    while (c < result.sink.columns.size() && result.sink.columns[c].name != name)
        ++c;
    std::vector<std::string> values;
    for (const auto& row : result.sink.rows)
        values.push_back(c < row.size() ? row[c] : "<no column " + name + ">");
    return values;
}

} // namespace ambrel::testing
