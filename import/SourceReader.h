#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel::import {

struct SourceLine {
    std::string_view text;   // without its ending; empty for a line too long
    std::string_view ending; // CR LF, LF, CR, LF CR, or empty at the file's end
    std::int64_t number = 0; // from 1
    bool tooLong = false;    // longer than the reader's limit: skipped
};

// Streams the lines of a file of any size in blocks, so memory stays within
// one block and the longest line allowed. CR LF, LF, CR and LF CR each end
// one line. Views stay valid until the next call.
class SourceReader {
public:
    static constexpr std::size_t BlockSize = 1 << 20;

    // Throws AmError (ImportFailed) when the file cannot be opened.
    SourceReader(const std::string& file, std::size_t maxLineLength);
    ~SourceReader();
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // The next line, or false after the last one. Throws AmError (ImportFailed)
    // on a read failure.
    bool next(SourceLine& line);

    std::uint64_t bytesRead() const { return bytesRead_; }

private:
    // Reads one more block behind the unread text; false at the file's end.
    bool readBlock();

    std::string file_;
    int fd_ = -1;
    std::size_t maxLineLength_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // the unread text is [begin_, end_)
    std::size_t end_ = 0;
    std::size_t scanned_ = 0; // bytes from begin_ on known to hold no line end
    bool atEnd_ = false;
    bool skipping_ = false; // dropping the rest of a line that is too long
    std::int64_t lineNumber_ = 0;
    std::uint64_t bytesRead_ = 0;
};

} // namespace ambrel::import
