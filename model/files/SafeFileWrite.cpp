#include "SafeFileWrite.h"

#include "services/FileMatch.h"

#include <cerrno>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ambrel {

namespace {

[[noreturn]] void throwErrno(int error, const std::string& what) {
    throw std::system_error(error ? error : EIO, std::generic_category(), what);
}

// A name next to the target that no other save uses at the same time.
fs::path temporaryNameFor(const fs::path& target) {
    std::random_device random;
    const auto unique = std::to_string(random()) + std::to_string(::getpid());
    fs::path temp = target;
    temp.replace_filename('.' + target.filename().string() + "." + unique + ".tmp");
    return temp;
}

void writeAllTo(int fd, std::string_view bytes, const WriteCall& write) {
    while (!bytes.empty()) {
        errno = 0;
        const long written =
            write ? write(fd, bytes.data(), bytes.size()) : ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throwErrno(errno, "write");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void writeInto(const fs::path& target, std::string_view bytes, const WriteCall& write) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw FileOpenError(error ? error : EIO, std::generic_category(), target.string());
    }
    try {
        writeAllTo(fd, bytes, write);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        throwErrno(errno, "close");
}

// A link to the model file stays a link: the file it leads to is replaced.
fs::path linkedFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec)))
        return path;
    const fs::path real = fs::canonical(path, ec);
    return ec ? path : real;
}

// Replacing a file by rename needs no write permission on it; a read-only
// model file must stay as it is, as opening it for writing would fail. So
// must a folder of that name, which opening would refuse too; the rename would
// only find it out after the whole model was written.
void refuseUnopenableTarget(const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0)
        return;
    if (S_ISDIR(existing.st_mode))
        throw FileOpenError(EISDIR, std::generic_category(), target.string());
    if (!S_ISREG(existing.st_mode))
        return;
    if ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        throw FileOpenError(EACCES, std::generic_category(), target.string());
}

// The temporary file: removed again unless it has been renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target)
        : path_(temporaryNameFor(target)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            const int error = errno;
            throw FileOpenError(error ? error : EIO, std::generic_category(), path_.string());
        }
        struct stat existing {};
        if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
            ::fchmod(fd_, existing.st_mode & 07777);
    }
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void writeAll(std::string_view bytes, const WriteCall& write) { writeAllTo(fd_, bytes, write); }

    void flushAndClose() {
        if (::fsync(fd_) != 0)
            throwErrno(errno, "fsync");
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            throwErrno(errno, "close");
    }

    void renameOver(const fs::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0)
            throwErrno(errno, "rename");
        renamed_ = true;
    }

private:
    fs::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

} // namespace

bool isSpecialFile(const std::string& path) {
    struct stat existing {};
    return ::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
           !S_ISDIR(existing.st_mode);
}

void WriteFileSafely(const std::string& path, std::string_view bytes, const WriteCall& write) {
    const fs::path target = linkedFile(NativePath(path));
    refuseUnopenableTarget(target);
    if (isSpecialFile(target.string())) {
        writeInto(target, bytes, write);
        return;
    }
    TemporaryFile temp(target);
    temp.writeAll(bytes, write);
    temp.flushAndClose();
    temp.renameOver(target);
}

} // namespace ambrel
