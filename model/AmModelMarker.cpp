#include "AmModelMarker.h"

#include "ValueConversion.h"

#include <ambrel/AmError.h>

#include <cctype>

namespace ambrel {

namespace {

constexpr char Space = ' ';
constexpr char NoBreakSpace = '\xA0';
constexpr char PageBreak = '\x0C';

std::string trimSpaces(const std::string& s) {
    const auto first = s.find_first_not_of(Space);
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(Space);
    return s.substr(first, last - first + 1);
}

std::string upperCased(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

char firstUpper(const std::string& s) {
    return s.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool passes(char lineChar, char markerChar) {
    switch (markerChar) {
    case '?':
        return lineChar != Space;
    case '#':
        return lineChar >= '0' && lineChar <= '9';
    case '_':
        return lineChar == Space;
    case '@':
        return isAsciiLetter(lineChar);
    default:
        return lineChar == markerChar;
    }
}

} // namespace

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

void AmModelMarker::MatchInit() {
    const std::string special = upperCased(trimSpaces(Str));
    if (special == "<NEW LINE>") {
        pattern_.clear();
        minimumLength_ = BlankLineMarker;
        return;
    }
    if (special == "<NEW PAGE>") {
        pattern_.clear();
        minimumLength_ = PageBreakMarker;
        return;
    }

    const auto end = Str.find_last_not_of(Space);
    const std::size_t significantEnd = end == std::string::npos ? 0 : end + 1;
    std::vector<Entry> compiled;
    for (std::size_t i = 0; i < significantEnd; ++i) {
        const char c = Str[i];
        if (c == Space || c == NoBreakSpace)
            continue;
        if (compiled.size() == MaxSignificantCharacters)
            throw AmError(ErrorNumber::MarkerTooLong,
                          "The marker string has more than 255 significant characters.");
        if (i >= 32767)
            throw AmError(ErrorNumber::MarkerTooLong,
                          "The marker string reaches beyond column 32767.");
        compiled.push_back({static_cast<std::int16_t>(i + 1), c});
    }

    std::int16_t minimumLength = 0;
    for (const Entry& e : compiled) {
        if (e.character != '_')
            minimumLength = e.column;
    }
    pattern_ = std::move(compiled);
    minimumLength_ = minimumLength;
}

bool AmModelMarker::Match(const std::string& s) const {
    if (minimumLength_ == BlankLineMarker)
        return s.find_first_not_of(Space) == std::string::npos;
    if (minimumLength_ == PageBreakMarker) {
        const auto first = s.find_first_not_of(Space);
        return first != std::string::npos && s[first] == PageBreak;
    }
    if (s.size() < static_cast<std::size_t>(minimumLength_))
        return false;
    for (const Entry& e : pattern_) {
        const std::size_t at = static_cast<std::size_t>(e.column) - 1;
        const char c = at < s.size() ? s[at] : Space;
        if (!passes(c, e.character))
            return false;
    }
    return true;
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
    switch (firstUpper(mtype)) {
    case 'H':
        Typ = "H";
        break;
    case 'F':
        Typ = "F";
        break;
    default:
        Typ = "R";
        break;
    }
}

void AmModelMarker::ClearValues() {
    Str.clear();
    Section = 1;
    Typ = "R";
}

void AmModelMarker::CopyFrom(const AmModelMarker& mrk) {
    if (this == &mrk)
        return;
    Str = mrk.Str;
    Section = mrk.Section;
    Typ = mrk.Typ;
}

} // namespace ambrel
