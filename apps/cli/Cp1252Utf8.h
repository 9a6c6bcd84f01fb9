#pragma once

#include <string>
#include <string_view>

namespace ambrel::cli {

// Model texts are Windows-1252 bytes; terminals and JSON want UTF-8.
// The five bytes that Windows-1252 leaves undefined map to the C1 controls
// of the same value, so no byte is lost.
std::string cp1252ToUtf8(std::string_view text);

} // namespace ambrel::cli
