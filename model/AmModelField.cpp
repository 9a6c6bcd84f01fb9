#include "AmModelField.h"

#include "services/ValueConversion.h"
#include "services/basAm.h"

#include <cctype>

namespace ambrel {

namespace {

// Stores a converted value; a value that cannot be converted is ignored.
template <typename T> void setIfConverted(T& member, const std::optional<T>& converted) {
    if (converted)
        member = *converted;
}

} // namespace

void AmModelField::FieldPropertyLet(std::int16_t propertyindex, const Variant& value) {
    switch (propertyindex) {
    case 0:
        Name = ToText(value);
        break;
    case 1:
        Typ = ToText(value);
        break;
    case 2:
        Format = ToText(value);
        break;
    case 3:
        setIfConverted(Repeat, ToBoolean(value));
        break;
    case 4:
        setIfConverted(Section, ToInt16(value));
        break;
    case 5:
        setIfConverted(Line, ToInt16(value));
        break;
    case 6:
        setIfConverted(Start, ToInt16(value));
        break;
    case 7:
        setIfConverted(Length, ToInt16(value));
        break;
    case 8:
        setIfConverted(DelimFieldNo, ToInt16(value));
        break;
    case 9:
        Delimiter_FR = ToText(value);
        break;
    case 10:
        DelimTextQual_FR = ToText(value);
        break;
    case 11:
        setIfConverted(FileDelimFieldNo, ToInt16(value));
        break;
    default:
        break;
    }
}

Variant AmModelField::FieldPropertyGet(std::int16_t propertyindex) const {
    switch (propertyindex) {
    case 0:
        return Variant::text(Name);
    case 1:
        return Variant::text(Typ);
    case 2:
        return Variant::text(Format);
    case 3:
        return Variant::boolean(Repeat);
    case 4:
        return Variant::integer(Section);
    case 5:
        return Variant::integer(Line);
    case 6:
        return Variant::integer(Start);
    case 7:
        return Variant::integer(Length);
    case 8:
        return Variant::integer(DelimFieldNo);
    case 9:
        return Variant::text(Delimiter_FR);
    case 10:
        return Variant::text(DelimTextQual_FR);
    case 11:
        return Variant::integer(FileDelimFieldNo);
    default:
        return Variant::text({});
    }
}

std::string AmModelField::Repeat_FR() const {
    return BoolToYesNo(Repeat);
}

void AmModelField::Repeat_FR(const std::string& rep) {
    Repeat = YesNoToBool(rep);
}

std::string AmModelField::Typ_FR() const {
    switch (firstUpper(Typ)) {
    case 'D':
        return "Date";
    case 'N':
        return "Numeric";
    case 'V':
        return "Variable";
    default:
        return "Text";
    }
}

void AmModelField::Typ_FR(const std::string& ftype) {
    const char code = firstUpper(ftype);
    const bool known = code == 'D' || code == 'N' || code == 'V';
    Typ.assign(1, known ? code : 'T');
}

void AmModelField::ClearValues() {
    *this = AmModelField();
}

void AmModelField::CopyFrom(const AmModelField& fld) {
    *this = fld;
}

} // namespace ambrel
