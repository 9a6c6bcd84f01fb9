#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace ambrel::delimited {

// The most values one line is cut into; the count is a 16-bit number.
constexpr std::size_t MaxValues = 32767;

// Copies size bytes; the short values of most columns without a call, by two
// overlapping moves. Values of 4 to 16 bytes, the most common, take two tests.
[[gnu::always_inline]] inline void copyBytes(char* to, const char* from, std::size_t size) {
    if (size >= 8) {
        if (size > 16) {
            std::memcpy(to, from, size);
        } else {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        }
    } else if (size >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size >= 2) {
        std::memcpy(to, from, 2);
        std::memcpy(to + size - 2, from + size - 2, 2);
    } else if (size == 1) {
        *to = *from;
    }
}

// Makes value hold size bytes from bytes. Most slots get the value of the
// same column as in the line before, often of the same length: then the
// bytes are overwritten in place.
[[gnu::always_inline]] inline void assignBytes(std::string& value, const char* bytes,
                                               std::size_t size) {
    if (value.size() != size)
        value.resize(size);
    copyBytes(value.data(), bytes, size);
}

} // namespace ambrel::delimited
