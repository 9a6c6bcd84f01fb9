#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace ambrel {

// One write(2)-like step: writes up to size bytes to the descriptor and
// returns the count written, or -1 with errno set. Tests pass their own to
// make a write fail half-way.
using WriteCall = std::function<long(int fd, const char* data, std::size_t size)>;

// The target is read-only or a folder, or the temporary file next to it could
// not be created; the target has not been touched.
class FileOpenError : public std::system_error {
public:
    using std::system_error::system_error;
};

// A device, pipe or socket is no file to replace: a rename over it would put
// a plain file in its place (a save to /dev/null would remove the device, a
// pipe's reader would wait for ever), so writers put their bytes into it as
// it stands.
bool isSpecialFile(const std::string& path);

// Replaces the file at path by bytes so that the old file survives any
// failure: the bytes go to a new temporary file in the same folder, which is
// flushed to the disk and only then renamed over the target. An existing
// target keeps its permission bits, a link keeps leading to the replaced
// file, and a read-only target or a folder is refused. A device, pipe or
// socket is written into as it stands. Throws FileOpenError
// when the target is read-only or a folder or the temporary file cannot be created, and
// std::system_error when a later step fails; the temporary file is removed
// in both cases.
void WriteFileSafely(const std::string& path, std::string_view bytes,
                     const WriteCall& write = nullptr);

} // namespace ambrel
