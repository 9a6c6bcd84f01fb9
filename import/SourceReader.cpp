/*
 * Reads a file through a buffer that holds the unread tail followed by room for one block, and
 * hands out lines as views into that buffer. next scans for CR or LF from where the last scan
 * stopped. It pulls in another block when no end is found, or when an end byte sits last in the
 * buffer, and it joins CR LF or LF CR into one ending. A line longer than the limit is reported as
 * tooLong with no text, and its bytes are dropped as they arrive. Because readBlock moves and can
 * resize the buffer, a line's views last only until the next call.
 */
#include "import/SourceReader.h"

#include "source/ByteSearch.h"

#include <ambrel/AmError.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace ambrel::import {

SourceReader::SourceReader(const std::string& file, std::size_t maxLineLength)
    : file_(file)
    , maxLineLength_(maxLineLength)
    , buffer_(2 * BlockSize) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw AmError(ErrorNumber::ImportFailed,
                      "Cannot open source file '" + file + "': " + std::strerror(errno));
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

SourceReader::~SourceReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SourceReader::readBlock() {
    if (atEnd_)
        return false;
    // Keep the unread text at the buffer's front, with room for one block.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // The buffer grows only while a line under the limit spans more than a block; dropped overlong
    // lines never make it grow.
    if (buffer_.size() - end_ < BlockSize)
        buffer_.resize(end_ + BlockSize);
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data() + end_, BlockSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        throw AmError(ErrorNumber::ImportFailed,
                      "Cannot read source file '" + file_ + "': " + std::strerror(errno));
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    bytesRead_ += static_cast<std::uint64_t>(got);
    return true;
}

bool SourceReader::next(SourceLine& line) {
    for (;;) {
        const std::string_view text(buffer_.data() + begin_, end_ - begin_);
        // scanned_ skips bytes already known to hold no line end, so a line spread over many
        // blocks is not scanned again from its start.
        const std::size_t at = findEitherByte(text, '\r', '\n', scanned_);
        if (at != std::string_view::npos) {
            // A line end of two different bytes needs the byte after the first.
            if (at + 1 == text.size() && !atEnd_) {
                scanned_ = at;
                // readBlock may move the buffer, so the loop starts again and rebuilds text
                // instead of using the old view.
                readBlock();
                continue;
            }
            const char partner = text[at] == '\r' ? '\n' : '\r';
            // Only two different bytes pair up: "\r\r" and "\n\n" are two line ends each.
            const std::size_t endLength = at + 1 < text.size() && text[at + 1] == partner ? 2 : 1;
            line.number = ++lineNumber_;
            // The check uses >, so a line of exactly maxLineLength bytes is kept.
            line.tooLong = skipping_ || at > maxLineLength_;
            line.text = line.tooLong ? std::string_view() : text.substr(0, at);
            line.ending = text.substr(at, endLength);
            skipping_ = false;
            begin_ += at + endLength;
            scanned_ = 0;
            return true;
        }
        scanned_ = text.size();
        if (text.size() > maxLineLength_) {
            // Drop what is read of a line that is already too long.
            skipping_ = true;
            // Setting begin_ to end_ throws away the bytes read so far, and skipping_ marks the
            // line as too long once its end is found.
            begin_ = end_;
            scanned_ = 0;
        }
        if (readBlock())
            continue;
        // A file that ends with a line end gives no extra empty line; a last line without an
        // ending is returned with an empty ending.
        if (begin_ == end_ && !skipping_)
            return false;
        line.number = ++lineNumber_;
        line.tooLong = skipping_;
        line.text = skipping_ ? std::string_view()
                              : std::string_view(buffer_.data() + begin_, end_ - begin_);
        line.ending = {};
        skipping_ = false;
        begin_ = end_;
        scanned_ = 0;
        return true;
    }
}

} // namespace ambrel::import
