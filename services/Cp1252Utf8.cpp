/*
 * Converts Windows-1252 bytes to UTF-8. Bytes below 0x80 are copied unchanged, and bytes from 0xA0
 * up are encoded as the code point of the same value. Bytes 0x80..0x9F are looked up in a 32-entry
 * table. A word-wide ASCII check lets text with no high byte be appended in one copy.
 */
#include "Cp1252Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ambrel {

namespace {

// Code points of the bytes 0x80..0x9F; the other bytes are their own code point.
constexpr std::array<std::uint16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // Two-byte form: a lead byte with the top bits, then six low bits. For example, 0xE9 gives
        // 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Three bytes suffice, because every table code point and every single byte lies below
        // 0x10000.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// True when no byte of text has its high bit set, tested eight at a time.
bool isAscii(std::string_view text) {
    std::size_t i = 0;
    std::uint64_t high = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // memcpy reads eight bytes without alignment demands. ORing all the words keeps any high
        // bit that is set, so one mask at the end tests every byte.
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    high &= 0x8080808080808080ULL;
    for (; i < text.size(); ++i)
        high |= static_cast<unsigned char>(text[i]) & 0x80;
    return high == 0;
}

} // namespace

void appendCp1252AsUtf8(std::string& out, std::string_view text) {
    if (isAscii(text)) {
        out.append(text);
        return;
    }
    std::size_t plain = 0;
    while (plain < text.size()) {
        std::size_t end = plain;
        // Each run of ASCII bytes is appended as one block before the next high byte is converted.
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80)
            ++end;
        out.append(text.data() + plain, end - plain);
        if (end == text.size())
            break;
        const auto byte = static_cast<unsigned char>(text[end]);
        const bool inHighControlRange = byte <= 0x9F;
        appendUtf8(out, inHighControlRange ? HighControlRange[byte - 0x80] : byte);
        plain = end + 1;
    }
}

std::string cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendCp1252AsUtf8(out, text);
    return out;
}

} // namespace ambrel
