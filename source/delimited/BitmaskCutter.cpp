#include "BitmaskCutter.h"

#include "ValueBytes.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ambrel::delimited {

namespace {

// One bit per byte of a 64-byte block, the lowest bit for the first byte.
using Bits = std::uint64_t;

struct BlockBits {
    Bits delimiters;
    Bits qualifiers;
};

// Finds the delimiters and qualifiers of a line block by block. Bytes past
// the line's end give no bits; nothing past it is read. Without a qualifier
// no byte is one.
class BlockScanner {
public:
    BlockScanner(std::string_view line, char delimiter, std::optional<char> qualifier)
        : text_(line.data())
        , size_(line.size())
        , keptQualifiers_(qualifier ? ~Bits{0} : 0)
#ifdef __SSE2__
        , delimiters16_(_mm_set1_epi8(delimiter))
        , qualifiers16_(_mm_set1_epi8(qualifier.value_or(delimiter)))
#else
        , delimiter_(delimiter)
        , qualifier_(qualifier.value_or(delimiter))
#endif
    {
    }

    // The bits of the 64 bytes from `at` on.
    BlockBits block(std::size_t at) const {
        if (at + 64 <= size_)
            return sixtyFourBytes(text_ + at);
        if (size_ >= 64) {
            // The line's last 64 bytes, shifted so that bit 0 is `at`.
            const BlockBits last = sixtyFourBytes(text_ + size_ - 64);
            const auto shift = static_cast<int>(at + 64 - size_);
            return {last.delimiters >> shift, last.qualifiers >> shift};
        }
        // A line shorter than a block is read from a copy.
        char copy[64] = {};
        std::memcpy(copy, text_, size_);
        const BlockBits bits = sixtyFourBytes(copy);
        const Bits inLine = (Bits{1} << size_) - 1;
        return {bits.delimiters & inLine, bits.qualifiers & inLine};
    }

private:
    BlockBits sixtyFourBytes(const char* bytes) const {
        BlockBits bits{0, 0};
#ifdef __SSE2__
        for (int part = 0; part < 4; ++part) {
            const __m128i sixteen =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            bits.delimiters |= static_cast<Bits>(static_cast<unsigned>(
                                   _mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, delimiters16_))))
                               << (16 * part);
            bits.qualifiers |= static_cast<Bits>(static_cast<unsigned>(
                                   _mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, qualifiers16_))))
                               << (16 * part);
        }
#else
        for (int i = 0; i < 64; ++i) {
            bits.delimiters |= static_cast<Bits>(bytes[i] == delimiter_) << i;
            bits.qualifiers |= static_cast<Bits>(bytes[i] == qualifier_) << i;
        }
#endif
        bits.qualifiers &= keptQualifiers_;
        return bits;
    }

    const char* text_;
    std::size_t size_;
    Bits keptQualifiers_;
#ifdef __SSE2__
    __m128i delimiters16_;
    __m128i qualifiers16_;
#else
    char delimiter_;
    char qualifier_;
#endif
};

// Counts the set bits without a library call: the baseline instruction set
// has no population count.
constexpr std::size_t countOnes(Bits bits) {
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
}

// Bit i tells whether an odd number of the bits 0..i are set: with qualifier
// bits, the bytes inside qualifiers, opening qualifier included.
Bits prefixXor(Bits bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

// The separating delimiters and the qualifiers of a line, one word per
// block; a word with no qualifier bits follows the last block. Lines up to
// 4 KiB keep them on the stack.
class LineBits {
public:
    explicit LineBits(std::size_t size)
        : blocks((size + 63) / 64) {
        Bits* words = onStack_;
        if (blocks > StackBlocks) {
            onHeap_.resize(2 * (blocks + 1));
            words = onHeap_.data();
        }
        separators = words;
        qualifiers = words + blocks + 1;
        qualifiers[blocks] = 0;
    }
    LineBits(const LineBits&) = delete;
    LineBits& operator=(const LineBits&) = delete;

    const std::size_t blocks;
    Bits* separators;
    Bits* qualifiers;
    std::size_t separatorCount = 0;

private:
    static constexpr std::size_t StackBlocks = 64;
    Bits onStack_[2 * (StackBlocks + 1)];
    std::vector<Bits> onHeap_;
};

// Fills bits for the line; false when a qualifier is not regular.
bool findLineBits(const BlockScanner& scanner, std::size_t size, LineBits& bits) {
    const std::size_t blocks = bits.blocks;
    Bits inside = 0;         // all ones when the block before ended inside qualifiers
    Bits afterClosingIn = 0; // the block before ended with a closing qualifier
    Bits valueStartIn = 1;   // the line's first byte starts a value
    Bits irregular = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        const BlockBits found = scanner.block(64 * block);
        const Bits within = prefixXor(found.qualifiers) ^ inside;
        inside = static_cast<Bits>(static_cast<std::int64_t>(within) >> 63);
        const Bits separators = found.delimiters & ~within;
        const Bits opening = found.qualifiers & within;
        const Bits closing = found.qualifiers & ~within;
        const Bits afterClosing = (closing << 1) | afterClosingIn;
        const Bits valueStarts = (separators << 1) | valueStartIn;
        const std::size_t rest = size - 64 * block;
        const Bits inLine = rest >= 64 ? ~Bits{0} : (Bits{1} << rest) - 1;
        // A closing qualifier is followed by a delimiter, a doubling
        // qualifier or the line's end; a value opens only at its start or
        // right after a closing qualifier (a doubled one).
        irregular |= afterClosing & ~(separators | opening) & inLine;
        irregular |= opening & ~(valueStarts | afterClosing);
        afterClosingIn = closing >> 63;
        valueStartIn = separators >> 63;
        bits.separators[block] = separators;
        bits.qualifiers[block] = found.qualifiers;
        bits.separatorCount += countOnes(separators);
    }
    return (irregular | inside) == 0;
}

// The first set bit at or after `from`; one must follow.
[[gnu::always_inline]] inline std::size_t nextBit(const Bits* words, std::size_t from) {
    std::size_t word = from / 64;
    Bits bits = words[word] & (~Bits{0} << (from % 64));
    while (bits == 0)
        bits = words[++word];
    return 64 * word + static_cast<std::size_t>(std::countr_zero(bits));
}

// The number of set bits from `from` up to `to`.
std::size_t countBits(const Bits* words, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t word = from / 64; 64 * word < to; ++word) {
        Bits bits = words[word];
        if (64 * word < from)
            bits &= ~Bits{0} << (from % 64);
        if (to - 64 * word < 64)
            bits &= (Bits{1} << (to - 64 * word)) - 1;
        count += countOnes(bits);
    }
    return count;
}

// The bits of the 64 positions from `from` on; the word after the last
// block holds no bits.
[[gnu::always_inline]] inline Bits bitsFrom(const Bits* words, std::size_t from) {
    const std::size_t word = from / 64;
    const auto shift = static_cast<int>(from % 64);
    return (words[word] >> shift) | ((words[word + 1] << 1) << (63 - shift));
}

// Puts the size bytes from raw into value, each doubled qualifier as one:
// the bits of doubled mark them, two bits a pair. Values shorter than 64.
[[gnu::always_inline]] inline void assignShortDoubled(std::string& value, const char* raw,
                                                      std::size_t size, Bits doubled) {
    const std::size_t kept = size - countOnes(doubled) / 2;
    if (value.size() != kept)
        value.resize(kept);
    char* out = value.data();
    std::size_t at = 0;
    do {
        // The run up to and with the first qualifier of a pair.
        const auto first = static_cast<std::size_t>(std::countr_zero(doubled));
        copyBytes(out, raw + at, first + 1 - at);
        out += first + 1 - at;
        at = first + 2;
        doubled &= doubled - 1;
        doubled &= doubled - 1;
    } while (doubled != 0);
    copyBytes(out, raw + at, size - at);
}

// Puts the qualified value between `raw` and the closing qualifier into
// value, each doubled qualifier as one; values of any length.
[[gnu::noinline]] void assignLongQualified(std::string& value, const char* text, std::size_t raw,
                                           std::size_t closing, const Bits* qualifiers) {
    const std::size_t size = closing - raw - countBits(qualifiers, raw, closing) / 2;
    if (value.size() != size)
        value.resize(size);
    char* out = value.data();
    for (std::size_t qualifier = nextBit(qualifiers, raw); qualifier != closing;
         qualifier = nextBit(qualifiers, raw)) {
        copyBytes(out, text + raw, qualifier + 1 - raw);
        out += qualifier + 1 - raw;
        raw = qualifier + 2;
    }
    copyBytes(out, text + raw, closing - raw);
}

// Puts the value from `start` (inside the line) up to `end` into value:
// wholly qualified when it opens with the qualifier, which is then closed
// right before its end.
template <bool Qualified>
[[gnu::always_inline]] inline void assignValue(std::string& value, const char* text,
                                               std::size_t start, std::size_t end, char q,
                                               const Bits* qualifiers) {
    if (Qualified && text[start] == q) {
        const std::size_t raw = start + 1;
        const std::size_t size = end - 1 - raw;
        if (size < 64) {
            const Bits doubled = bitsFrom(qualifiers, raw) & ((Bits{1} << size) - 1);
            if (doubled == 0)
                assignBytes(value, text + raw, size);
            else
                assignShortDoubled(value, text + raw, size, doubled);
        } else {
            assignLongQualified(value, text, raw, end - 1, qualifiers);
        }
    } else {
        assignBytes(value, text + start, end - start);
    }
}

// Drops the separators after the first `kept`.
void keepFirstSeparators(LineBits& bits, std::size_t kept) {
    for (std::size_t block = 0; block < bits.blocks; ++block) {
        Bits& separators = bits.separators[block];
        const auto here = countOnes(separators);
        if (here <= kept) {
            kept -= here;
            continue;
        }
        Bits first = 0;
        for (; kept > 0; --kept) {
            first |= separators & (~separators + 1);
            separators &= separators - 1;
        }
        separators = first;
    }
}

// Cuts the values that end at the separators into slots, then, when the line
// is whole, its last value.
template <bool Qualified>
void cutValues(std::string_view line, char q, const LineBits& bits, std::string* slot, bool whole) {
    const char* const text = line.data();
    const std::size_t size = line.size();
    const Bits* const qualifiers = bits.qualifiers;
    std::size_t start = 0;
    for (std::size_t block = 0; block < bits.blocks; ++block) {
        for (Bits separators = bits.separators[block]; separators != 0;
             separators &= separators - 1) {
            const std::size_t end =
                64 * block + static_cast<std::size_t>(std::countr_zero(separators));
            assignValue<Qualified>(*slot++, text, start, end, q, qualifiers);
            start = end + 1;
        }
    }
    if (!whole)
        return;
    if (start < size)
        assignValue<Qualified>(*slot, text, start, size, q, qualifiers);
    else
        slot->clear();
}

} // namespace

CutOutcome cutByBitmasks(std::string_view line, char delimiter, std::optional<char> qualifier,
                         std::vector<std::string>& values, std::size_t& filled) {
    const std::size_t size = line.size();
    const BlockScanner scanner(line, delimiter, qualifier);
    LineBits bits(size);
    if (!findLineBits(scanner, size, bits))
        return CutOutcome::Irregular;

    const bool whole = bits.separatorCount < MaxValues;
    if (!whole)
        keepFirstSeparators(bits, MaxValues);
    const std::size_t count = whole ? bits.separatorCount + 1 : MaxValues;
    if (values.size() < count)
        values.resize(count);
    filled = count;
    if (qualifier)
        cutValues<true>(line, *qualifier, bits, values.data(), whole);
    else
        cutValues<false>(line, '\0', bits, values.data(), whole);
    return whole ? CutOutcome::Whole : CutOutcome::TooManyValues;
}

} // namespace ambrel::delimited
