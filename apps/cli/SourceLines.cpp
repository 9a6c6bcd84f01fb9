#include "SourceLines.h"

#include "services/basAm.h"

#include <iostream>

namespace ambrel::cli {

std::optional<std::int32_t> openSourceLines(AmBuf& buf, const std::string& source) {
    if (!FileExists(source)) {
        std::cerr << "ambrel-model: no source file '" << source << "'\n";
        return std::nullopt;
    }
    buf.FileOpen(source, SourceWindow, 0);
    const std::int32_t last = buf.LastLineNo();
    return last < 0 ? SourceWindow : last + 1;
}

} // namespace ambrel::cli
