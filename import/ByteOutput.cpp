#include "import/ByteOutput.h"

#include "model/SourceFileItems.h"
#include "model/files/SafeFileWrite.h"

#include <ambrel/AmError.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ambrel::import {

namespace {

[[noreturn]] void writeError(const std::string& name, int error) {
    throw AmError(ErrorNumber::ImportFailed,
                  "Cannot write '" + name + "': " + std::strerror(error));
}

void writeAll(int fd, std::string_view bytes, const std::string& name) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR)
                continue;
            writeError(name, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

class DescriptorOutput : public ByteOutput {
public:
    DescriptorOutput(int fd, std::string name)
        : fd_(fd)
        , name_(std::move(name)) {}
    void write(std::string_view bytes) override { writeAll(fd_, bytes, name_); }
    void commit() override {}
    void rollback() noexcept override {}

private:
    int fd_;
    std::string name_;
};

// A device, pipe or socket opened by name, closed when the output ends.
class SpecialFileOutput : public ByteOutput {
public:
    explicit SpecialFileOutput(const std::string& file)
        : file_(file)
        , fd_(::open(file.c_str(), O_WRONLY | O_CLOEXEC)) {
        if (fd_ < 0)
            writeError(file_, errno);
    }
    ~SpecialFileOutput() override { ::close(fd_); }
    void write(std::string_view bytes) override { writeAll(fd_, bytes, file_); }
    void commit() override {}
    void rollback() noexcept override {}

private:
    std::string file_;
    int fd_;
};

class AtomicFileOutput : public ByteOutput {
public:
    explicit AtomicFileOutput(const std::string& file)
        : file_(file) {
        temporary_ =
            FolderOfName(file) + "." + file.substr(FolderOfName(file).size()) + ".partial-XXXXXX";
        fd_ = ::mkstemp(temporary_.data());
        if (fd_ < 0)
            writeError(file_, errno);
        // mkstemp makes the file private; give it the usual permissions.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
    ~AtomicFileOutput() override { rollback(); }

    void write(std::string_view bytes) override { writeAll(fd_, bytes, file_); }
    void commit() override {
        if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
            const int error = errno;
            fd_ = -1;
            writeError(file_, error);
        }
        fd_ = -1;
        if (std::rename(temporary_.c_str(), file_.c_str()) != 0)
            writeError(file_, errno);
        temporary_.clear();
    }
    void rollback() noexcept override {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        temporary_.clear();
    }

private:
    std::string file_;
    std::string temporary_;
    int fd_ = -1;
};

class NullOutput : public ByteOutput {
public:
    void write(std::string_view) override {}
    void commit() override {}
    void rollback() noexcept override {}
};

} // namespace

std::unique_ptr<ByteOutput> descriptorOutput(int fd, std::string name) {
    return std::make_unique<DescriptorOutput>(fd, std::move(name));
}

std::unique_ptr<ByteOutput> atomicFileOutput(const std::string& file) {
    if (isSpecialFile(file))
        return std::make_unique<SpecialFileOutput>(file);
    return std::make_unique<AtomicFileOutput>(file);
}

std::unique_ptr<ByteOutput> nullOutput() {
    return std::make_unique<NullOutput>();
}

} // namespace ambrel::import
