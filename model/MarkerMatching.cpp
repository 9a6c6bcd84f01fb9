#include "AmModelMarker.h"

#include "services/ValueConversion.h"

#include <ambrel/AmError.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

// The compiled marker pattern: MatchInit turns a marker string into blocks of
// eight line characters, Match tests a line against them a block at a time.

namespace ambrel {

namespace {

constexpr char Space = ' ';
constexpr char NoBreakSpace = '\xA0';
constexpr char PageBreak = '\x0C';

std::string upperCased(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Byte-wise tests on eight line characters held in one 64-bit word. No
// byte's result carries into another, so the byte order does not matter.
constexpr std::uint64_t EachByte = 0x0101010101010101ULL;
constexpr std::uint64_t Low7Bits = 0x7F * EachByte;
constexpr std::uint64_t HighBits = 0x80 * EachByte;

// 0x80 in each byte of x that is at least limit (1 to 0x80), else 0.
constexpr std::uint64_t bytesAtLeast(std::uint64_t x, std::uint64_t limit) {
    return (((x & Low7Bits) + (0x80 - limit) * EachByte) | x) & HighBits;
}

// 0x80 in each byte that is not a space.
constexpr std::uint64_t nonSpaces(std::uint64_t x) {
    return bytesAtLeast(x ^ (Space * EachByte), 1);
}

// 0x80 in each byte that is not "0" to "9".
constexpr std::uint64_t nonDigits(std::uint64_t x) {
    return bytesAtLeast(x ^ ('0' * EachByte), 10);
}

// 0x80 in each byte that is not "A" to "Z" or "a" to "z".
constexpr std::uint64_t nonLetters(std::uint64_t x) {
    const std::uint64_t lower = x | (0x20 * EachByte);
    return (bytesAtLeast(lower, 'z' + 1) | ~bytesAtLeast(lower, 'a')) & HighBits;
}

// The eight characters of s from offset on, for a block that reaches beyond
// the end of the line: a column there reads as a space.
[[gnu::noinline]] std::uint64_t paddedLineWord(const std::string& s, std::size_t offset) {
    char bytes[8];
    for (std::size_t i = 0; i < 8; ++i)
        bytes[i] = offset + i < s.size() ? s[offset + i] : Space;
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

// The masks of one block while they are built, a byte per column.
struct BlockBytes {
    unsigned char exactMask[8] = {};
    unsigned char exactBytes[8] = {};
    unsigned char nonSpaceMask[8] = {};
    unsigned char digitMask[8] = {};
    unsigned char letterMask[8] = {};

    void add(std::size_t i, char markerChar) {
        switch (markerChar) {
        case '?':
            nonSpaceMask[i] = 0x80;
            break;
        case '#':
            digitMask[i] = 0x80;
            break;
        case '@':
            letterMask[i] = 0x80;
            break;
        case '_':
            exactMask[i] = 0xFF;
            exactBytes[i] = Space;
            break;
        default:
            exactMask[i] = 0xFF;
            exactBytes[i] = static_cast<unsigned char>(markerChar);
            break;
        }
    }
};

std::uint64_t toWord(const unsigned char (&bytes)[8]) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

} // namespace

void AmModelMarker::MatchInit() {
    const std::string special = upperCased(std::string(trimSpaces(Str)));
    if (special == "<NEW LINE>") {
        pattern_.clear();
        minimumLength_ = BlankLineMarker;
        return;
    }
    if (special == "<NEW PAGE>") {
        pattern_.clear();
        minimumLength_ = PageBreakMarker;
        return;
    }

    const auto end = Str.find_last_not_of(Space);
    const std::size_t significantEnd = end == std::string::npos ? 0 : end + 1;
    std::vector<Block> compiled;
    BlockBytes bytes;
    int entries = 0;
    std::int16_t minimumLength = 0;
    auto closeBlock = [&] {
        Block& block = compiled.back();
        block.exactMask = toWord(bytes.exactMask);
        block.exactBytes = toWord(bytes.exactBytes);
        block.nonSpaceMask = toWord(bytes.nonSpaceMask);
        block.digitMask = toWord(bytes.digitMask);
        block.letterMask = toWord(bytes.letterMask);
        bytes = BlockBytes{};
    };
    for (std::size_t i = 0; i < significantEnd; ++i) {
        const char c = Str[i];
        if (c == Space || c == NoBreakSpace)
            continue;
        if (entries == MaxSignificantCharacters)
            throw AmError(ErrorNumber::MarkerTooLong,
                          "The marker string has more than 255 significant characters.");
        if (i >= 32767)
            throw AmError(ErrorNumber::MarkerTooLong,
                          "The marker string reaches beyond column 32767.");
        ++entries;
        const auto offset = static_cast<std::uint32_t>(i - i % 8);
        if (compiled.empty() || compiled.back().offset != offset) {
            if (!compiled.empty())
                closeBlock();
            compiled.push_back(Block{offset, 0, 0, 0, 0, 0});
        }
        bytes.add(i % 8, c);
        // An underscore does not demand line length: a short line reads as
        // spaces there.
        if (c != '_')
            minimumLength = static_cast<std::int16_t>(i + 1);
    }
    if (!compiled.empty())
        closeBlock();
    pattern_ = std::move(compiled);
    minimumLength_ = minimumLength;
}

bool AmModelMarker::Match(const std::string& s) const {
    if (minimumLength_ < 0)
        return MatchSpecial(s);
    if (s.size() < static_cast<std::size_t>(minimumLength_))
        return false;
    if (pattern_.empty())
        return true;
    // Most lines fail on the exact columns of the first block: they are
    // tested here, before the walk over all blocks sets up its state.
    const Block& first = pattern_.front();
    if (first.offset + 8 <= s.size()) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + first.offset, 8);
        if (((word ^ first.exactBytes) & first.exactMask) != 0)
            return false;
    }
    return MatchBlocks(s);
}

bool AmModelMarker::MatchBlocks(const std::string& s) const {
    // The first block that fails decides.
    for (const Block& block : pattern_) {
        std::uint64_t word;
        if (block.offset + 8 <= s.size())
            std::memcpy(&word, s.data() + block.offset, 8);
        else
            word = paddedLineWord(s, block.offset);
        std::uint64_t failed = (word ^ block.exactBytes) & block.exactMask;
        if (block.nonSpaceMask != 0)
            failed |= ~nonSpaces(word) & block.nonSpaceMask;
        if (block.digitMask != 0)
            failed |= nonDigits(word) & block.digitMask;
        if (block.letterMask != 0)
            failed |= nonLetters(word) & block.letterMask;
        if (failed != 0)
            return false;
    }
    return true;
}

bool AmModelMarker::MatchSpecial(const std::string& s) const {
    const auto first = s.find_first_not_of(Space);
    if (minimumLength_ == BlankLineMarker)
        return first == std::string::npos;
    return first != std::string::npos && s[first] == PageBreak;
}

} // namespace ambrel
