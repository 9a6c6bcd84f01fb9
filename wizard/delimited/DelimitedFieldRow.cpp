#include "DelimitedFieldRow.h"

#include "model/FieldFormats.h"
#include "services/ValueConversion.h"

namespace ambrel {

std::vector<std::string> DelimitedFieldCells(const AmModelField& field) {
    return {std::to_string(field.FileDelimFieldNo), field.Name, field.Typ_FR(), field.Format,
            field.Repeat_FR()};
}

AmModelField DelimitedFieldFromCells(const std::vector<std::string>& cells) {
    auto cell = [&cells](int col) {
        return col < static_cast<int>(cells.size()) ? cells[col] : std::string();
    };
    AmModelField field;
    field.Name = cell(DelimitedColumn::Name);
    if (const auto number = ToInt16(Variant::text(cell(DelimitedColumn::FieldNo))))
        field.FileDelimFieldNo = *number;
    field.Typ_FR(cell(DelimitedColumn::Type));
    field.Format = cell(DelimitedColumn::Format);
    field.Repeat_FR(cell(DelimitedColumn::Repeat));
    return field;
}

AmModelField NewDelimitedField(int counter) {
    AmModelField field;
    field.Name = "Field" + std::to_string(counter);
    field.Typ = "Variable";
    field.Format = "FileName";
    field.Repeat = false;
    field.FileDelimFieldNo = 0;
    return field;
}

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
    const std::vector<std::string> formats = FormatsOfType(typeWord);
    return formats.empty() ? std::string() : formats.front();
}

} // namespace ambrel
