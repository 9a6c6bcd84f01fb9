#pragma once

#include "source/AmBuf.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ambrel::cli {

// The wizard's view of a source file: the first 2000 lines.
inline constexpr std::int32_t SourceWindow = 2000;

// Opens source in buf as the wizard does and returns the number of lines it
// works with (the last line number plus 1, or 2000 when the file goes on).
// A missing or unreadable file is reported on stderr and gives no count.
std::optional<std::int32_t> openSourceLines(AmBuf& buf, const std::string& source);

} // namespace ambrel::cli
