#pragma once

#include "AmModelField.h"
#include "PropertyTable.h"

namespace ambrel {

// The field property index: hosts read fields by these numbers, the version 5
// file stores them by them, and a version 4 [Fields] section gives them under
// their keys.
inline constexpr auto FieldProperties = std::to_array<Property<AmModelField>>({
    {"Name", &AmModelField::Name, "Field Name"},
    {"Typ",
     &AmModelField::Typ,
     "Type",
     V4Reading::Friendly,
     {&AmModelField::Typ_FR, &AmModelField::Typ_FR}},
    {"Format", &AmModelField::Format, "Format"},
    {"Repeat", &AmModelField::Repeat, "Repeat"},
    {"Section", &AmModelField::Section, "Section"},
    {"Line", &AmModelField::Line, "Line"},
    {"Start", &AmModelField::Start, "Start"},
    {"Length", &AmModelField::Length, "Length"},
    {"DelimFieldNo", &AmModelField::DelimFieldNo, "Delim Field No", V4Reading::FixedModels},
    {"Delimiter_FR", &AmModelField::Delimiter_FR, "Delimiter"},
    {"DelimTextQual_FR", &AmModelField::DelimTextQual_FR, "Delim Text Qual"},
    {"FileDelimFieldNo", &AmModelField::FileDelimFieldNo, "Delim Field No",
     V4Reading::DelimitedModels},
});
static_assert(FieldProperties.size() == AmModelField::PropertyCount);

// The index of the field property named name, for the pages that show fields.
consteval std::int16_t fieldPropertyIndex(std::string_view name) {
    return propertyIndex(FieldProperties, name);
}

} // namespace ambrel
