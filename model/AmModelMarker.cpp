/*
 * Gives a marker its property access and type words; unlike a field, a marker throws AmError on a
 * value that cannot be converted.
 */
#include "AmModelMarker.h"

#include "MarkerProperties.h"

#include "services/ValueConversion.h"

#include <ambrel/AmError.h>

namespace ambrel {

void AmModelMarker::MarkerPropertyLet(std::int16_t propertyindex, const Variant& value) {
    const auto* property = propertyAt(MarkerProperties, propertyindex);
    if (property && !setPropertyValue(*this, *property, value))
        throw AmError(ErrorNumber::TypeMismatch, "Type mismatch");
}

Variant AmModelMarker::MarkerPropertyGet(std::int16_t propertyindex) const {
    const auto* property = propertyAt(MarkerProperties, propertyindex);
    return property ? propertyValue(*this, *property) : Variant::text({});
}

std::string AmModelMarker::Typ_FR() const {
    switch (firstUpper(Typ)) {
    case 'H':
        return "Header";
    case 'F':
        return "Footer";
    default:
        return "Record";
    }
}

void AmModelMarker::Typ_FR(const std::string& mtype) {
    const char code = firstUpper(mtype);
    // Any first letter other than H or F stores R, which the getter shows as Record.
    Typ = code == 'H' || code == 'F' ? code : 'R';
}

// Resets the three stored members to their defaults; the compiled pattern stays, so Match keeps
// testing the last MatchInit result until MatchInit runs again.
void AmModelMarker::ClearValues() {
    Str.clear();
    Section = 1;
    Typ = 'R';
}

void AmModelMarker::CopyFrom(const AmModelMarker& mrk) {
    if (this == &mrk)
        return;
    Str = mrk.Str;
    Section = mrk.Section;
    Typ = mrk.Typ;
}

} // namespace ambrel
