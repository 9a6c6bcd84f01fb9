/*
 * Checks an AmModel and turns it into a ModelPlan that a run uses without going back to the model.
 * For each field it makes a FieldPlan (kind, format, position, subfield cutting) and a Column
 * (unique UTF-8 name, output type). For fixed models it also makes compiled markers, each knowing
 * the fields of its section, and the window of lines those fields need. makeModelPlan checks the
 * import type and field count first, then makes the names, then each field's kind and format, then
 * the delimiter or the markers. Every problem is thrown through modelError, so a plan is either
 * complete or not made.
 */
#include "import/ModelPlan.h"

#include "model/AmModel.h"
#include "services/Cp1252Utf8.h"
#include "services/ValueConversion.h"
#include "services/basAm.h"

#include <ambrel/AmError.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace ambrel::import {

namespace {

// Only spaces are cut, not tabs, and text of spaces alone gives an empty string; for example "
// mdy " gives "MDY".
std::string trimmedUpper(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::string upper = text.substr(first, text.find_last_not_of(' ') - first + 1);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

[[noreturn]] void modelError(const std::string& message) {
    throw AmError(ErrorNumber::ImportFailed, message);
}

std::string fieldLabel(const AmModelField& field, std::size_t index) {
    // Fields are counted from 1 in messages, so an unnamed field at index 0 reads "field 1".
    return field.Name.empty() ? "field " + std::to_string(index + 1) : "field '" + field.Name + "'";
}

// Kind and format; an empty format is the kind's first choice.
void setKindAndFormat(FieldPlan& plan, const AmModelField& field, std::size_t index,
                      Column& column) {
    const std::string format = trimmedUpper(field.Format);
    auto unknown = [&] {
        modelError("The format '" + field.Format + "' of " + fieldLabel(field, index) +
                   " is not one its type offers.");
    };
    // Only the type's first letter decides the kind: N numeric, D date, V variable, and anything
    // else text.
    switch (firstUpper(field.Typ)) {
    case 'N':
        plan.kind = FieldKind::Numeric;
        column.type = ColumnType::Numeric;
        // An empty format or "." gives a point and "," gives a comma; any other text is an error.
        if (format.empty() || format == "." || format == ",")
            plan.decimalSeparator = format == "," ? ',' : '.';
        else
            unknown();
        break;
    case 'D': {
        plan.kind = FieldKind::Date;
        // An empty date format means MDY; whether the parsed format has a time part picks a
        // Timestamp or a Date column.
        const auto date = parseDateFormat(format.empty() ? "MDY" : format);
        if (!date)
            unknown();
        plan.dateFormat = *date;
        column.type = date->withTime ? ColumnType::Timestamp : ColumnType::Date;
        break;
    }
    case 'V': {
        plan.kind = FieldKind::Variable;
        static const std::vector<std::pair<std::string, VariableValue>> Names = {
            {"FILENAME", VariableValue::FileName},
            {"FILEPATH", VariableValue::FilePath},
            {"FILEFULL", VariableValue::FileFull},
            {"RECORDNO", VariableValue::RecordNo},
            {"LINENO", VariableValue::LineNo}};
        // An empty format means FILENAME; record and line numbers become Integer columns and the
        // file names Text columns.
        const std::string name = format.empty() ? "FILENAME" : format;
        const auto found = std::find_if(Names.begin(), Names.end(),
                                        [&](const auto& entry) { return entry.first == name; });
        if (found == Names.end())
            unknown();
        plan.variable = found->second;
        const bool number =
            plan.variable == VariableValue::RecordNo || plan.variable == VariableValue::LineNo;
        column.type = number ? ColumnType::Integer : ColumnType::Text;
        break;
    }
    default:
        plan.kind = FieldKind::Text;
        column.type = ColumnType::Text;
        // An empty format means TRIM; only TRIM and RAW are accepted.
        if (format.empty() || format == "TRIM")
            plan.textFormat = TextFormat::Trim;
        else if (format == "RAW")
            plan.textFormat = TextFormat::Raw;
        else
            unknown();
        break;
    }
}

// Field names made unique (in any letter case) and non-empty, in UTF-8.
std::vector<std::string> columnNames(const AmModel& model) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (int i = 0; i < model.FieldCount; ++i) {
        const std::string& given = model.Fields(i)->Name;
        const auto first = given.find_first_not_of(' ');
        // A blank name becomes "Field" plus the field's number from 1; any other name is cut of
        // outer spaces and converted from Windows-1252 to UTF-8.
        std::string base =
            first == std::string::npos
                ? "Field" + std::to_string(i + 1)
                : cp1252ToUtf8(given.substr(first, given.find_last_not_of(' ') - first + 1));
        std::string name = base;
        // Names are compared in lower case, and a clash gets _2, _3 and so on until free. For
        // example, "Amt", "AMT" and "amt" become "Amt", "AMT_2" and "amt_3". A made-up "Field2"
        // clashing with a given name goes through the same loop.
        for (int n = 2; taken.count(lower(name)) > 0; ++n)
            name = base + "_" + std::to_string(n);
        taken.insert(lower(name));
        names.push_back(std::move(name));
    }
    return names;
}

MarkerRole roleOf(const AmModelMarker& marker) {
    // H gives a header and F a footer; any other first letter makes a record marker.
    switch (firstUpper(marker.Typ)) {
    case 'H':
        return MarkerRole::Header;
    case 'F':
        return MarkerRole::Footer;
    default:
        return MarkerRole::Record;
    }
}

void planMarkers(const AmModel& model, ModelPlan& plan) {
    // Copies of a marker drop its compiled pattern: compile each in its final place.
    plan.markers.resize(static_cast<std::size_t>(std::max<std::int16_t>(model.MarkerCount, 0)));
    for (std::size_t m = 0; m < plan.markers.size(); ++m) {
        MarkerPlan& marker = plan.markers[m];
        marker.marker.CopyFrom(*model.Markers(static_cast<int>(m)));
        try {
            marker.marker.MatchInit();
        } catch (const AmError& e) {
            // A pattern error keeps its description, prefixed with the marker's number from 1.
            modelError("Marker " + std::to_string(m + 1) + ": " + e.description());
        }
        marker.role = roleOf(marker.marker);
    }
    if (std::none_of(plan.markers.begin(), plan.markers.end(),
                     [](const MarkerPlan& m) { return m.role == MarkerRole::Record; }))
        modelError("The fixed model has no record marker, so it gives no records.");
    // A field belongs to the first marker whose number is its Section.
    for (std::size_t f = 0; f < plan.fields.size(); ++f) {
        // A field whose Section matches no marker keeps marker -1 and lies in no section.
        // linesBack and linesAhead take the most negative and most positive offsets of the placed
        // fields; offsets -2 and 3 give 2 and 3.
        const int section = model.Fields(static_cast<int>(f))->Section;
        for (std::size_t m = 0; m < plan.markers.size(); ++m) {
            if (plan.markers[m].marker.Section == section) {
                plan.fields[f].marker = static_cast<int>(m);
                plan.markers[m].fields.push_back(f);
                plan.linesBack = std::max(plan.linesBack, -plan.fields[f].lineOffset);
                plan.linesAhead = std::max(plan.linesAhead, plan.fields[f].lineOffset);
                break;
            }
        }
    }
    // RecordNo: every record's own number, except in the fields of other record markers.
    for (std::size_t m = 0; m < plan.markers.size(); ++m) {
        // A list is made for every marker, headers and footers included, so a record kind (a
        // marker index) indexes recordNoColumns directly. Only RecordNo fields tied to a different
        // record marker are left out; unplaced fields and fields of header or footer sections are
        // kept.
        std::vector<std::size_t> columns;
        for (std::size_t f = 0; f < plan.fields.size(); ++f) {
            const FieldPlan& field = plan.fields[f];
            const bool otherRecord =
                field.marker >= 0 && static_cast<std::size_t>(field.marker) != m &&
                plan.markers[static_cast<std::size_t>(field.marker)].role == MarkerRole::Record;
            if (field.kind == FieldKind::Variable && field.variable == VariableValue::RecordNo &&
                !otherRecord)
                columns.push_back(f);
        }
        plan.recordNoColumns.push_back(std::move(columns));
    }
}

} // namespace

ModelPlan makeModelPlan(const AmModel& model, bool utf8Sources) {
    ModelPlan plan;
    plan.utf8Sources = utf8Sources;
    plan.yearCutoff = model.YY1900Cutoff;
    // The import type is checked by its first letter only, in any case.
    const char importType = firstUpper(model.ImportType);
    if (importType != 'F' && importType != 'D')
        modelError("The import type '" + model.ImportType +
                   "' is neither F (fixed) nor D (delimited).");
    plan.delimited = importType == 'D';
    if (model.FieldCount <= 0)
        modelError("The model has no fields.");

    const std::vector<std::string> names = columnNames(model);
    for (int i = 0; i < model.FieldCount; ++i) {
        const AmModelField& field = *model.Fields(i);
        FieldPlan fieldPlan;
        // The column starts as Text; setKindAndFormat sets its real type.
        Column column{names[static_cast<std::size_t>(i)], ColumnType::Text};
        setKindAndFormat(fieldPlan, field, static_cast<std::size_t>(i), column);
        fieldPlan.name = field.Name;
        fieldPlan.repeat = field.Repeat;
        fieldPlan.lineOffset = field.Line;
        fieldPlan.start = field.Start;
        fieldPlan.length = field.Length;
        fieldPlan.fileFieldNo = field.FileDelimFieldNo;
        fieldPlan.subfieldNo = field.DelimFieldNo;
        // Subfields are cut only when DelimFieldNo is nonzero. A qualifier is decoded only when
        // given, so subQualifier stays empty for none.
        if (fieldPlan.subfieldNo != 0) {
            fieldPlan.subDelimiter = TokenToChar(field.Delimiter_FR);
            if (!field.DelimTextQual_FR.empty())
                fieldPlan.subQualifier = TokenToChar(field.DelimTextQual_FR);
            if (fieldPlan.subDelimiter.empty())
                modelError("The subfield delimiter of " +
                           fieldLabel(field, static_cast<std::size_t>(i)) + " is empty.");
        }
        plan.fields.push_back(std::move(fieldPlan));
        plan.columns.push_back(std::move(column));
    }

    if (plan.delimited) {
        // TokenToChar decodes the delimiter token; a token that decodes to nothing is an error.
        plan.delimiter = TokenToChar(model.Delimiter_FR);
        if (!model.DelimTextQual_FR.empty())
            plan.qualifier = TokenToChar(model.DelimTextQual_FR);
        if (plan.delimiter.empty())
            modelError("The model's delimiter '" + model.Delimiter_FR +
                       "' stands for no character.");
        // A delimited model has one record kind, index 0, so a single list holds every RecordNo
        // field.
        std::vector<std::size_t> recordNo;
        for (std::size_t f = 0; f < plan.fields.size(); ++f) {
            if (plan.fields[f].kind == FieldKind::Variable &&
                plan.fields[f].variable == VariableValue::RecordNo)
                recordNo.push_back(f);
        }
        plan.recordNoColumns.push_back(std::move(recordNo));
    } else {
        planMarkers(model, plan);
    }
    return plan;
}

} // namespace ambrel::import
