#include "DelimitedFieldRow.h"

#include "model/ValueConversion.h"

#include <cctype>

namespace ambrel {

namespace {

char firstLetterUpper(const std::string& text) {
    return text.empty() ? '\0'
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

} // namespace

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

const std::vector<std::string>& DelimitedTypeWords() {
    static const std::vector<std::string> words{"Text", "Numeric", "Date", "Variable"};
    return words;
}

std::vector<std::string> DelimitedFormatList(const std::string& typeCell) {
    switch (firstLetterUpper(typeCell)) {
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

std::string DefaultDelimitedFormat(const std::string& typeWord) {
    const std::vector<std::string> formats = DelimitedFormatList(typeWord);
    return formats.empty() ? std::string() : formats.front();
}

} // namespace ambrel
