#include "SourceLines.h"

#include "services/FileMatch.h"
#include "services/basAm.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace ambrel::cli {

std::optional<std::int32_t> openSourceLines(AmBuf& buf, const std::string& source) {
    if (!FileExists(source)) {
        std::cerr << "ambrel-model: no source file '" << source << "'\n";
        return std::nullopt;
    }
    // The reader would report an unreadable file and go on with one empty
    // line; the tool says so and fails instead.
    const int probe = ::open(NativePath(source).c_str(), O_RDONLY | O_CLOEXEC);
    if (probe < 0) {
        std::cerr << "ambrel-model: cannot read source file '" << source
                  << "': " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    ::close(probe);
    buf.FileOpen(source, SourceWindow, 0);
    const std::int32_t last = buf.LastLineNo();
    return last < 0 ? SourceWindow : last + 1;
}

} // namespace ambrel::cli
