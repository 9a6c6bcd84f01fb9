#pragma once

#include <string>
#include <vector>

namespace ambrel {

// The items of a SourceFile text, in order: one unquoted name, or several
// names each in double quotes (an unclosed quote takes the rest of the text,
// at most 9998 characters). A name without a folder gets the folder of the
// last name that had one, so each item is a full name or wildcard pattern.
std::vector<std::string> SourceFileItems(const std::string& text);

// The folder part of a name: up to and including its last "\" or "/".
std::string FolderOfName(const std::string& name);

} // namespace ambrel
