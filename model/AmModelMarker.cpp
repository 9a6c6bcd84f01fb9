#include "AmModelMarker.h"

#include "services/ValueConversion.h"

#include <ambrel/AmError.h>

namespace ambrel {

void AmModelMarker::MarkerPropertyLet(std::int16_t propertyindex, const Variant& value) {
    switch (propertyindex) {
    case 0:
        if (const auto section = ToInt16(value))
            Section = *section;
        else
            throw AmError(ErrorNumber::TypeMismatch, "Type mismatch");
        break;
    case 1:
        Str = ToText(value);
        break;
    case 2:
        Typ = ToText(value);
        break;
    default:
        break;
    }
}

Variant AmModelMarker::MarkerPropertyGet(std::int16_t propertyindex) const {
    switch (propertyindex) {
    case 0:
        return Variant::integer(Section);
    case 1:
        return Variant::text(Str);
    case 2:
        return Variant::text(Typ);
    default:
        return Variant::text({});
    }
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
    Typ = code == 'H' || code == 'F' ? code : 'R';
}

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
