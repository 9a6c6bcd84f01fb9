#pragma once

#include <string>
#include <string_view>

namespace ambrel {

// Model texts are Windows-1252 bytes; terminals and JSON want UTF-8.
// The five bytes that Windows-1252 leaves undefined map to the C1 controls
// of the same value, so no byte is lost.
std::string cp1252ToUtf8(std::string_view text);
// Appends the UTF-8 form of text to out; ASCII runs are copied as they are.
void appendCp1252AsUtf8(std::string& out, std::string_view text);

} // namespace ambrel
