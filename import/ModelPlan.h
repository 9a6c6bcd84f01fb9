#pragma once

#include "import/RecordSink.h"
#include "import/ValueConversion.h"
#include "model/AmModelMarker.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ambrel {
class AmModel;
}

namespace ambrel::import {

enum class FieldKind { Text, Numeric, Date, Variable };
enum class VariableValue { FileName, FilePath, FileFull, RecordNo, LineNo };
enum class MarkerRole { Record, Header, Footer };

// One field as a run uses it: where its text lies and how it converts.
struct FieldPlan {
    std::string name; // as in the model (Windows-1252), for messages
    FieldKind kind = FieldKind::Text;
    TextFormat textFormat = TextFormat::Trim;
    char decimalSeparator = '.';
    DateFormat dateFormat;
    VariableValue variable = VariableValue::FileName;
    bool repeat = false;
    // Fixed models: the marker (index into markers, or -1 for none) whose
    // matches the field is taken at, and where.
    int marker = -1;
    int lineOffset = 0;
    int start = 1;
    int length = 1;
    // Delimited models: the value's position in the line, from 1.
    int fileFieldNo = 0;
    // Subfields: value n of the text cut again (0: the whole text).
    int subfieldNo = 0;
    std::string subDelimiter;
    std::string subQualifier;
};

struct MarkerPlan {
    AmModelMarker marker; // compiled
    MarkerRole role = MarkerRole::Record;
    std::vector<std::size_t> fields; // the fields of its section, in field order
};

// A model checked and compiled for a run. Building it reports every model
// error (no fields, an unknown format, ...) as AmError (ImportFailed), before
// anything is read or written.
struct ModelPlan {
    // A copied marker loses its compiled pattern, so a plan only moves.
    ModelPlan() = default;
    ModelPlan(ModelPlan&&) = default;
    ModelPlan& operator=(ModelPlan&&) = default;
    ModelPlan(const ModelPlan&) = delete;
    ModelPlan& operator=(const ModelPlan&) = delete;

    bool delimited = false;
    std::vector<FieldPlan> fields;
    std::vector<Column> columns;
    std::vector<MarkerPlan> markers;
    std::string delimiter; // decoded
    std::string qualifier; // decoded; empty for none
    int yearCutoff = 30;
    bool utf8Sources = false;
    // Fixed models: the lines kept before and read ahead of the matched line.
    int linesBack = 0;
    int linesAhead = 0;
    // Per record marker (or 0 for a delimited model): the RecordNo columns
    // that a record made by it fills.
    std::vector<std::vector<std::size_t>> recordNoColumns;
};

ModelPlan makeModelPlan(const AmModel& model, bool utf8Sources);

} // namespace ambrel::import
