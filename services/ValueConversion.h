#pragma once

#include <ambrel/Variant.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ambrel {

// The conversions of host values that the parameter, field and marker setters
// share. Each gives std::nullopt when the value cannot be converted; the
// setters decide whether that fails the call or is ignored.

// Text: "#TRUE#", "#FALSE#", "True", "False" in any letter case, or a number
// (0 is False, anything else True). Integers and Booleans convert by value.
std::optional<bool> ToBoolean(const Variant& value);

// Text: a decimal number in -32768..32767; a fraction goes to the nearest
// integer, halves to the even one. Booleans give -1 or 0.
std::optional<std::int16_t> ToInt16(const Variant& value);

// The text without the spaces (character 32, the only one trimmed) at its ends.
std::string_view trimSpaces(std::string_view text);

// The first character upper-cased, or '\0' for an empty text: all that a
// friendly setter (Typ_FR, Repeat_FR, ...) reads of its text.
char firstUpper(std::string_view text);

// A grid cell's text as the 16-bit number a page stores: 0 when it is none.
std::int16_t sixteenBitValue(const std::string& text);

// The text form of a value: a text as it is, an integer in decimal, a Boolean
// as "True" or "False", empty and missing as an empty text.
std::string ToText(const Variant& value);

} // namespace ambrel
