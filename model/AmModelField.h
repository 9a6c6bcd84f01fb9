#pragma once

#include <ambrel/Variant.h>

#include <cstdint>
#include <string>

namespace ambrel {

// One field of an import model: where its value lies in the source text and
// what kind of value it is. Stores what it is given; nothing is checked.
class AmModelField {
public:
    static constexpr std::int16_t PropertyCount = 12;

    std::string Name;
    std::string Format;
    std::string Typ = "T";
    std::int16_t Start = 1;
    std::int16_t Length = 1;
    std::int16_t Line = 0;
    bool Repeat = false;
    std::int16_t Section = 1;
    std::int16_t DelimFieldNo = 0;
    std::string Delimiter_FR;
    std::string DelimTextQual_FR;
    std::int16_t FileDelimFieldNo = 0;

    // Sets a property by its field property index; a value that cannot be
    // converted, or an index outside 0..11, is ignored.
    void FieldPropertyLet(std::int16_t propertyindex, const Variant& value);
    // The property by index, as the host reads it; an empty text outside 0..11.
    Variant FieldPropertyGet(std::int16_t propertyindex) const;

    std::string Repeat_FR() const;
    void Repeat_FR(const std::string& rep);
    std::string Typ_FR() const;
    void Typ_FR(const std::string& ftype);

    void ClearValues();
    void CopyFrom(const AmModelField& fld);
};

} // namespace ambrel
