/*
 * Gives a model field its behaviour: properties are read and set by number through the
 * FieldProperties table, the _FR pairs turn the Repeat flag and the one-letter type code into host
 * words and back, and ClearValues and CopyFrom work by whole-object assignment.
 */
#include "AmModelField.h"

#include "FieldProperties.h"

#include "services/ValueConversion.h"
#include "services/basAm.h"

namespace ambrel {

// A value that cannot be converted is ignored: the member keeps its value.
void AmModelField::FieldPropertyLet(std::int16_t propertyindex, const Variant& value) {
    if (const auto* property = propertyAt(FieldProperties, propertyindex))
        setPropertyValue(*this, *property, value);
}

Variant AmModelField::FieldPropertyGet(std::int16_t propertyindex) const {
    const auto* property = propertyAt(FieldProperties, propertyindex);
    return property ? propertyValue(*this, *property) : Variant::text({});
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

// Only D, N and V are kept; any other first letter stores T, which the getter shows as Text.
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
