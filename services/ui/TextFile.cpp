/*
 * Moves whole text files between disk and the viewer. ReadTextFile and WriteTextFile work on raw
 * descriptors and turn each errno into an AmError through fileError, which names the file as the
 * caller gave it. A write goes to a new temporary file beside the target, is flushed with fsync
 * and only then renamed over it, so the target is replaced in one step. LineEndOf, ToEditorBreaks
 * and ToFileBreaks convert between the file's breaks and the "\n" breaks the editor uses.
 */
#include "TextFile.h"

#include "services/FileMatch.h"

#include <ambrel/AmError.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace ambrel {

namespace {

AmError fileError(int err, const std::string& name) {
    const std::string quoted = ": '" + name + "'";
    switch (err) {
    // A missing folder is told apart from a missing file: "a/b/c.txt" with no folder a/b gives
    // Path not found, while a bare name has no folder and gives File not found.
    case ENOENT: {
        std::error_code ec;
        const fs::path folder = fs::path(NativePath(name)).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec))
            return AmError(ErrorNumber::PathNotFound, "Path not found" + quoted);
        return AmError(ErrorNumber::FileNotFound, "File not found" + quoted);
    }
    case EACCES:
    case EPERM:
    case EROFS:
        return AmError(ErrorNumber::PermissionDenied, "Permission denied" + quoted);
    case ENOSPC:
    case EDQUOT:
        return AmError(ErrorNumber::DiskFull, "Disk full" + quoted);
    default:
        return AmError(ErrorNumber::PathFileAccess, "Path/File access error" + quoted);
    }
}

// Closes the descriptor on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and tells whether the close (the last chance to report a write) worked.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// The file a save replaces: the target of a link, so the link survives.
std::string resolvedTarget(const std::string& native) {
    std::error_code ec;
    // canonical needs an existing file, so a new file keeps the path as given.
    const fs::path target = fs::canonical(native, ec);
    return ec ? native : target.string();
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of no bytes counts as a failure, so the loop cannot spin.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A new, unused file next to target, created with the mode a new file gets
// (0666 less the umask); temp receives its name. A descriptor below 0 on failure.
int createTemporaryBeside(const std::string& target, std::string& temp) {
    const fs::path path(target);
    // The name carries the process id and an attempt number. O_EXCL refuses an existing name, and
    // only EEXIST moves on to the next number. Staying in the target's folder keeps the later
    // rename on one file system.
    const std::string stem = '.' + path.filename().string() + "." + std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = (path.parent_path() / (stem + "." + std::to_string(attempt) + ".tmp")).string();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

std::string ReadTextFile(const std::string& name) {
    // An empty name is reported as a missing file.
    if (name.empty())
        throw fileError(ENOENT, name);
    const std::string native = NativePath(name);
    Descriptor file(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        throw fileError(errno, name);
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw fileError(errno, name);
        if (n == 0)
            return bytes;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

void WriteTextFile(const std::string& name, const std::string& bytes) {
    if (name.empty())
        throw AmError(ErrorNumber::PathFileAccess, "Path/File access error: no file name");
    const std::string target = resolvedTarget(NativePath(name));

    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    // A folder is refused through EISDIR, which fileError reports as a general access error.
    if (replacing && S_ISDIR(existing.st_mode))
        throw fileError(EISDIR, name);
    // A file without any write permission counts as read-only, also for root.
    if (replacing && ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        throw fileError(EACCES, name);

    std::string temp;
    Descriptor file(createTemporaryBeside(target, temp));
    if (file.get() < 0)
        throw fileError(errno, name);

    // Stops at the first failing step. A new file keeps its creation mode; only a replaced one
    // gets the old mode.
    const bool written = writeAll(file.get(), bytes) &&
                         (!replacing || ::fchmod(file.get(), existing.st_mode & 07777) == 0) &&
                         ::fsync(file.get()) == 0;
    // errno is saved before close can overwrite it: a failed write reports its own error, and a
    // failed close reports the close's error.
    const int writeErr = errno;
    if (!file.close() || !written) {
        const int err = written ? errno : writeErr;
        ::unlink(temp.c_str());
        throw fileError(err, name);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw fileError(err, name);
    }
}

std::string LineEndOf(const std::string& bytes) {
    const std::size_t at = bytes.find_first_of("\r\n");
    // For example, "a\nb\r\n" gives "\n", a lone "\r" at the very end gives "\r", and "a\r\nb" or
    // a text with no break gives CR LF.
    if (at == std::string::npos || bytes.compare(at, 2, "\r\n") == 0)
        return "\r\n";
    return std::string(1, bytes[at]);
}

std::string ToEditorBreaks(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    // CR LF and a lone CR each become one "\n": "a\r\r\nb" gives "a\n\nb".
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            text += bytes[i];
            continue;
        }
        text += '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    return text;
}

std::string ToFileBreaks(const std::string& text, const std::string& lineEnd) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            bytes += lineEnd;
        else
            bytes += c;
    }
    return bytes;
}

} // namespace ambrel
