#pragma once

#include <string>
#include <vector>

namespace ambrel {

// The words a field's Type is chosen from, in list order.
const std::vector<std::string>& FieldTypeWords();

// The formats a field type offers, by the type's first letter (any case); the
// first is the type's default. Empty for a type that is none of the four.
std::vector<std::string> FormatsOfType(const std::string& type);

} // namespace ambrel
