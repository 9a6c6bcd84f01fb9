/*
 * Maps between a field and its five cells in the delimited grid through a table of field
 * properties, one per column. The same table serves both reading a field into cells and writing
 * cells back into a field. The file also builds the field added by the grid and the field made for
 * a split column, and it picks a type's default format.
 */
#include "DelimitedFieldRow.h"

#include "model/FieldFormats.h"
#include "model/FieldProperties.h"

namespace ambrel {

namespace {

// The field property each column shows.
constexpr std::int16_t ColumnProperties[] = {
    fieldPropertyIndex("FileDelimFieldNo"), fieldPropertyIndex("Name"), fieldPropertyIndex("Typ"),
    fieldPropertyIndex("Format"), fieldPropertyIndex("Repeat")};
// Keeps the property table as long as the column list, so adding a column without a property fails
// to compile.
static_assert(std::size(ColumnProperties) == DelimitedColumn::Repeat + 1);

} // namespace

std::vector<std::string> DelimitedFieldCells(const AmModelField& field) {
    return friendlyRow(field, FieldProperties, ColumnProperties);
}

AmModelField DelimitedFieldFromCells(const std::vector<std::string>& cells) {
    AmModelField field;
    setFriendlyRow(field, FieldProperties, ColumnProperties, cells);
    return field;
}

// A field added from the grid is a Variable with format FileName and field number 0.
AmModelField NewDelimitedField(int counter) {
    AmModelField field;
    field.Name = "Field" + std::to_string(counter);
    field.Typ = "Variable";
    field.Format = "FileName";
    field.Repeat = false;
    field.FileDelimFieldNo = 0;
    return field;
}

// column counts from 0 and FileDelimFieldNo counts from 1, so column 2 gives field number 3.
AmModelField AppliedDelimitedField(const std::string& name, int column) {
    AmModelField field;
    field.Name = name;
    field.Typ_FR("Text");
    field.FileDelimFieldNo = static_cast<std::int16_t>(column + 1);
    field.Format = "Trim";
    field.Repeat = false;
    return field;
}

std::string DefaultDelimitedFormat(const std::string& typeWord) {
    // Gives an empty format when the type word has no formats.
    const std::vector<std::string> formats = FormatsOfType(typeWord);
    return formats.empty() ? std::string() : formats.front();
}

} // namespace ambrel
