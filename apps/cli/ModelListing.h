#pragma once

#include <ambrel/Ambrel.h>

#include <iosfwd>

namespace ambrel::cli {

// Both listings read the model only through the designer's enumeration
// members: parameters in index order, then each marker, then each field.

// A readable listing with one value column; texts in double quotes, in UTF-8,
// with CR, LF, TAB, backslash and double quote escaped as in C.
void printModelListing(const Ambrel& designer, std::ostream& out);

// One JSON object with the keys "parameters", "markers" and "fields".
void printModelJson(const Ambrel& designer, std::ostream& out);

} // namespace ambrel::cli
