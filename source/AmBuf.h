#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ambrel {

// Random access by line number to the start of a text file, read front to
// back in chunks of at most 64000 bytes and kept as a ring window of lines.
// Every byte is one character; CR, LF, CR LF and LF CR each end one line.
class AmBuf {
public:
    static constexpr std::int32_t ChunkSize = 64000;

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
    // Filled in by the line reader's implementation.
};

} // namespace ambrel
