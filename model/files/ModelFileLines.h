#pragma once

#include <cstddef>
#include <string>

namespace ambrel {

// A model file opened for reading: its bytes, read line by line. A line ends
// at CR LF or at a CR that no LF follows; a lone LF is part of the line.
// The bytes are kept as they are (8-bit text, never transcoded).
class ModelFileLines {
public:
    explicit ModelFileLines(std::string bytes)
        : bytes_(std::move(bytes)) {}

    // Reads the whole file. Throws std::system_error when it cannot be read.
    static ModelFileLines open(const std::string& fileName);

    // The next line without its ending. Throws AmError (input past end of
    // file) when every byte has been read.
    std::string readLine();
    // True when every byte has been read.
    bool atEnd() const { return position_ >= bytes_.size(); }
    void rewind() { position_ = 0; }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

} // namespace ambrel
