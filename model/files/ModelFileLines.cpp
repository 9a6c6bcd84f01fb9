/*
 * Holds a model file's whole bytes in memory and hands them out one line at a time, from a read
 * position that only rewind moves back.
 */
#include "ModelFileLines.h"

#include "services/FileMatch.h"

#include <ambrel/AmError.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ambrel {

namespace {
constexpr long InputPastEndOfFile = 62;
} // namespace

ModelFileLines ModelFileLines::open(const std::string& fileName) {
    // Binary mode keeps CR and LF bytes as they are, so readLine alone decides where lines end.
    std::ifstream file(NativePath(fileName), std::ios::binary);
    if (!file)
        throw std::system_error(errno ? errno : EIO, std::generic_category(), fileName);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw std::system_error(EIO, std::generic_category(), fileName);
    return ModelFileLines(std::move(bytes));
}

std::string ModelFileLines::readLine() {
    if (atEnd())
        throw AmError(InputPastEndOfFile, "Input past end of file");
    // Example: the bytes "a\r\nb\rc\n" give "a", then "b", then "c\n" with its LF kept.
    const auto cr = bytes_.find('\r', position_);
    const std::size_t end = cr == std::string::npos ? bytes_.size() : cr;
    std::string line = bytes_.substr(position_, end - position_);
    position_ = end;
    if (position_ < bytes_.size()) {
        ++position_; // the CR
        if (position_ < bytes_.size() && bytes_[position_] == '\n')
            ++position_;
    }
    return line;
}

} // namespace ambrel
