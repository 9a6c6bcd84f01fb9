#pragma once

#include <ambrel/Variant.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ambrel {

// One marker of a fixed model: a marker string that recognises source lines,
// its number (Section) and its type. Also holds the compiled pattern that
// MatchInit builds and Match walks; CopyFrom does not copy it.
class AmModelMarker {
public:
    static constexpr std::int16_t PropertyCount = 3;
    // The compiled pattern holds at most this many significant characters.
    static constexpr int MaxSignificantCharacters = 255;

    std::string Str;
    std::int16_t Section = 1;
    std::string Typ = "R";

    // Sets a property by its marker property index. Throws AmError when the
    // value cannot be converted (the member keeps its value); an index
    // outside 0..2 does nothing.
    void MarkerPropertyLet(std::int16_t propertyindex, const Variant& value);
    // The property by index, as the host reads it; an empty text outside 0..2.
    Variant MarkerPropertyGet(std::int16_t propertyindex) const;

    // True when the line matches the pattern of the last MatchInit.
    bool Match(const std::string& s) const;
    // Compiles Str. Throws AmError (ErrorNumber::MarkerTooLong) for a marker
    // string with more than 255 significant characters; the previous pattern
    // then stays in force.
    void MatchInit();

    std::string Typ_FR() const;
    void Typ_FR(const std::string& mtype);

    void ClearValues();
    void CopyFrom(const AmModelMarker& mrk);

    // Copies keep no compiled pattern, as CopyFrom does not copy it.
    AmModelMarker() = default;
    AmModelMarker(const AmModelMarker& other) { CopyFrom(other); }
    AmModelMarker& operator=(const AmModelMarker& other) {
        CopyFrom(other);
        return *this;
    }

private:
    // Eight columns of the pattern, tested at once on the eight line
    // characters from offset on; each mask holds 0xFF in the byte of a column
    // that the test applies to.
    struct Block {
        std::uint32_t offset;
        std::uint64_t exactMask; // literal characters and "_" (a space)
        std::uint64_t exactBytes;
        std::uint64_t nonSpaceMask; // "?"
        std::uint64_t digitMask;    // "#"
        std::uint64_t letterMask;   // "@"
    };
    static constexpr std::int16_t BlankLineMarker = -1;
    static constexpr std::int16_t PageBreakMarker = -2;

    // Match for the blank-line and the page-break marker.
    bool MatchSpecial(const std::string& s) const;
    // Match for a positional pattern of at least one block, once the line is
    // long enough.
    [[gnu::noinline]] bool MatchBlocks(const std::string& s) const;

    std::vector<Block> pattern_;
    std::int16_t minimumLength_ = 0;
};

} // namespace ambrel
