#pragma once

#include <string>

namespace ambrel {

// The order of a grid's header sort: two cells that both read as numbers
// compare by value (9 before 10), anything else compares as text, byte by byte.
// Negative, zero or positive like strcmp.
int compareGeneric(const std::string& a, const std::string& b);

// Whether a cell reads as a number in that order (blanks around it allowed).
bool readsAsNumber(const std::string& text);

} // namespace ambrel
