/*
 * Gives forward access to the lines of a file through a sliding window. FileOpen reads the first
 * lines into a ring of windowSize_ slots. Buffer hands out a line inside the window; when the line
 * comes within margin_ lines of the window's end, moveWindowForward overwrites the oldest slots
 * with the lines that follow, so earlier lines are lost. NextLine cuts lines from chunk_, which
 * ReadChunk refills, and ends a line at CR, at LF, or at either one followed by the other. Read
 * failures are shown through ReportError, not thrown.
 */
#include "AmBuf.h"

#include "ByteSearch.h"

#include "services/FileMatch.h"
#include "services/basAm.h"

#include <ambrel/AmError.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ambrel {

namespace {

AmError fileAccessError() {
    return AmError(ErrorNumber::PathFileAccess, "Path/File access error");
}

// Reads up to count bytes, fewer only at the end of the file.
std::size_t readFully(int fd, char* into, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, into + got, count - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw fileAccessError();
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

} // namespace

AmBuf::~AmBuf() {
    if (fd_ >= 0)
        ::close(fd_);
}

void AmBuf::FileOpen(const std::string& fname, std::int32_t maxsize, std::int32_t margin) {
    // A name that FileExists rejects leaves the buffer as it was.
    if (!FileExists(fname))
        return;
    if (fd_ >= 0)
        ::close(fd_);
    // Read-only and not locked: other programs may read and write the file meanwhile.
    fd_ = ::open(NativePath(fname).c_str(), O_RDONLY | O_CLOEXEC);
    FileName = fname;
    windowSize_ = std::max(maxsize, 0);
    margin_ = margin;

    firstLineNumber_ = 0;
    linesHeld_ = 0;
    ringHead_ = 0;
    lastLineNumber_ = EndNotReached;
    struct stat status {};
    fileLength_ = fd_ >= 0 && ::fstat(fd_, &status) == 0 ? status.st_size : 0;
    fileOffset_ = 0;
    endReached_ = false;
    readPos_ = 0;
    chunkSize_ = 0;
    ReadChunk();

    ring_.assign(static_cast<std::size_t>(windowSize_) + 1, std::string());
    for (std::int32_t i = 0; i < windowSize_; ++i) {
        NextLine(ring_[static_cast<std::size_t>(i)]);
        linesHeld_ = i + 1;
        if (endReached_) {
            lastLineNumber_ = i;
            break;
        }
    }
}

void AmBuf::ReadChunk() {
    if (!chunk_)
        chunk_ = std::make_unique_for_overwrite<char[]>(ChunkBufferSize);
    std::memmove(chunk_.get(), chunk_.get() + readPos_, chunkSize_ - readPos_);
    chunkSize_ -= readPos_;
    readPos_ = 0;

    std::int64_t unread = 0;
    try {
        if (fd_ < 0)
            throw fileAccessError();
        // unread uses the length taken at open, so bytes added to the file later are not read.
        unread = fileLength_ - fileOffset_;
    } catch (...) {
        ReportError("AmBuf.ReadChunk");
    }

    try {
        if (fd_ < 0)
            throw fileAccessError();
        const std::size_t room = std::min<std::size_t>(ChunkSize, ChunkBufferSize - chunkSize_);
        const auto wanted = static_cast<std::size_t>(
            std::clamp<std::int64_t>(unread, 0, static_cast<std::int64_t>(room)));
        const std::size_t got = readFully(fd_, chunk_.get() + chunkSize_, wanted);
        chunkSize_ += got;
        fileOffset_ += static_cast<std::int64_t>(got);
    } catch (...) {
        ReportError("AmBuf.ReadChunk");
    }
}

void AmBuf::appendCapped(std::string& line, std::size_t from, std::size_t to) const {
    // A line longer than MaxLineLength is cut there, but the rest of it is still consumed up to
    // its line end.
    if (line.size() >= MaxLineLength)
        return;
    line.append(chunk_.get() + from, std::min(to - from, MaxLineLength - line.size()));
}

void AmBuf::NextLine(std::string& line) {
    line.clear();
    for (;;) {
        const std::size_t at = findEitherByte(chunkText(), '\r', '\n', readPos_);
        if (at != std::string::npos) {
            const char partner = chunk_[at] == '\r' ? '\n' : '\r';
            appendCapped(line, readPos_, at);
            readPos_ = at + 1;
            // The partner of a line end may start the next chunk.
            if (readPos_ == chunkSize_ && !fileFullyRead())
                ReadChunk();
            if (readPos_ < chunkSize_ && chunk_[readPos_] == partner)
                ++readPos_;
            return;
        }

        // No line end in the unread text: keep what fits and read on, so a
        // line of any length ends at its own line end and not at the file's.
        appendCapped(line, readPos_, chunkSize_);
        readPos_ = chunkSize_;
        ReadChunk();
        // An empty chunk after a refill means the file is done; the text gathered so far, possibly
        // empty, is the last line.
        if (chunkSize_ == 0) {
            endReached_ = true;
            return;
        }
    }
}

const std::string& AmBuf::Buffer(std::int32_t lineno) {
    static const std::string noLine;
    const std::int64_t windowEnd = std::int64_t{firstLineNumber_} + linesHeld_;
    if (lineno < firstLineNumber_ || lineno >= windowEnd)
        return noLine;
    if (lineno >= windowEnd - margin_)
        moveWindowForward();
    // Checked again because the move may have passed lineno or found the end of the file before
    // it.
    if (lineno > lastLineNumber_ || lineno < firstLineNumber_)
        return noLine;
    // Computed in 64 bits; the slot at ringHead_ holds firstLineNumber_.
    const std::int64_t slot = (std::int64_t{ringHead_} + lineno - firstLineNumber_) % windowSize_;
    return ring_[static_cast<std::size_t>(slot)];
}

void AmBuf::moveWindowForward() {
    const std::int64_t moves = std::int64_t{windowSize_} - 2 * std::int64_t{margin_};
    for (std::int64_t k = 0; k < moves && !endReached_; ++k) {
        NextLine(ring_[static_cast<std::size_t>(ringHead_)]);
        ringHead_ = (ringHead_ + 1) % windowSize_;
        ++firstLineNumber_;
    }
    if (endReached_)
        lastLineNumber_ = firstLineNumber_ + linesHeld_ - 1;
}

bool AmBuf::BufEOF(std::int32_t lineno) const {
    return lineno > lastLineNumber_;
}

std::int32_t AmBuf::LastLineNo() const {
    return lastLineNumber_ == EndNotReached ? -1 : lastLineNumber_;
}

void AmBuf::FileClose() {
    if (fd_ >= 0)
        ::close(fd_);
    // Marked closed so the destructor and the next FileOpen do not close it again; the lines
    // already held stay in the ring.
    fd_ = -1;
    FileName.clear();
}

} // namespace ambrel
