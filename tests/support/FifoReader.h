#pragma once

#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ambrel::testing {

// A named pipe with its reader already open, so that a writer opening it does
// not wait; what is written (less than a pipe holds) is read back after.
class FifoReader {
public:
    explicit FifoReader(std::string path)
        : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo " + path_);
        fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            throw std::runtime_error("open " + path_);
    }
    ~FifoReader() { ::close(fd_); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // Still a pipe, not a plain file put in its place.
    bool stillAPipe() const {
        struct stat now {};
        return ::stat(path_.c_str(), &now) == 0 && S_ISFIFO(now.st_mode);
    }

    std::string received() const {
        std::string bytes;
        char block[4096];
        for (ssize_t n; (n = ::read(fd_, block, sizeof block)) > 0;)
            bytes.append(block, static_cast<std::size_t>(n));
        return bytes;
    }

private:
    std::string path_;
    int fd_ = -1;
};

} // namespace ambrel::testing
