#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel {

// Random access by line number to the start of a text file, read front to
// back in chunks of at most 64000 bytes and kept as a ring window of lines.
// Every byte is one character; CR, LF, CR LF and LF CR each end one line.
class AmBuf {
public:
    static constexpr std::int32_t ChunkSize = 64000;
    // A longer line keeps its first MaxLineLength characters; the rest of it
    // is skipped up to its line end, so memory stays bounded on any file.
    static constexpr std::size_t MaxLineLength = 2 * ChunkSize;

    std::string FileName;

    AmBuf() = default;
    ~AmBuf();
    AmBuf(const AmBuf&) = delete;
    AmBuf& operator=(const AmBuf&) = delete;

    void FileOpen(const std::string& fname, std::int32_t maxsize, std::int32_t margin);
    // The line, or an empty text; valid until the next call on this reader.
    const std::string& Buffer(std::int32_t lineno);
    bool BufEOF(std::int32_t lineno) const;
    // The number of the last line, or -1 while the end has not been reached.
    std::int32_t LastLineNo() const;
    void FileClose();
    void ReadChunk();

private:
    static constexpr std::int32_t EndNotReached = 2147483647;

    // Cuts the next line off the chunk text into line.
    void NextLine(std::string& line);
    // Appends chunk text [from, to) to line, up to MaxLineLength characters.
    void appendCapped(std::string& line, std::size_t from, std::size_t to) const;
    bool fileFullyRead() const { return fileOffset_ >= fileLength_; }
    void moveWindowForward();

    std::int32_t firstLineNumber_ = 0;
    std::int32_t linesHeld_ = 0;
    std::int32_t ringHead_ = 0;
    std::int32_t windowSize_ = 0;
    int fd_ = -1;
    std::int32_t margin_ = 0;
    std::int32_t lastLineNumber_ = 0;
    std::int64_t fileLength_ = 0;
    // Bytes of the file read so far.
    std::int64_t fileOffset_ = 0;
    std::vector<std::string> ring_;
    bool endReached_ = false;
    // The chunk text: the unread rest of the file text read so far is
    // [readPos_, chunkSize_) of a buffer for one rest and one chunk. The buffer
    // is not zero-filled: reads overwrite it.
    static constexpr std::size_t ChunkBufferSize = 2 * ChunkSize;
    std::unique_ptr<char[]> chunk_;
    std::size_t chunkSize_ = 0;
    std::size_t readPos_ = 0;
    std::string_view chunkText() const { return {chunk_.get(), chunkSize_}; }
};

} // namespace ambrel
