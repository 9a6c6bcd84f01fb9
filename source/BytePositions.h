#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ambrel {

// Where two byte values stand in a text, as two bit sets with one bit per
// byte, 64 to a word. The text is scanned once, 64 bytes at a time; each
// "next position from here" is then a few bit operations instead of a search.
class BytePositions {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    // Marks the positions of a and of b in text; the storage is kept for the next text.
    void mark(std::string_view text, char a, char b) {
        words_ = text.size() / 64 + 1;
        if (ofA_.size() < words_) {
            ofA_.resize(words_);
            ofB_.resize(words_);
        }
        std::size_t word = 0;
        for (; word + 1 < words_; ++word)
            markBlock(text.data() + 64 * word, a, b, word);
        // The last, partial block. Bytes past the end must not count, also
        // when a or b is the character 0: a text of 64 bytes or more reads
        // its last 64 bytes and drops the marks of those already marked.
        const std::size_t rest = text.size() % 64;
        if (rest == 0) {
            ofA_[word] = 0;
            ofB_[word] = 0;
        } else if (word > 0) {
            markBlock(text.data() + text.size() - 64, a, b, word);
            ofA_[word] >>= 64 - rest;
            ofB_[word] >>= 64 - rest;
        } else {
            char tail[64] = {};
            std::memcpy(tail, text.data(), rest);
            markBlock(tail, a, b, word);
            const std::uint64_t inText = ~std::uint64_t{0} >> (64 - rest);
            ofA_[word] &= inText;
            ofB_[word] &= inText;
        }
    }

    // The marks of the last text, to search them without going back to
    // this object (whose state a caller's stores might seem to change).
    struct View {
        const std::uint64_t* ofA;
        const std::uint64_t* ofB;
        std::size_t words;

        // The first position of a (or of b) from `from` on, or npos.
        std::size_t nextA(std::size_t from) const { return next(ofA, from); }
        std::size_t nextB(std::size_t from) const { return next(ofB, from); }

    private:
        std::size_t next(const std::uint64_t* marks, std::size_t from) const {
            std::size_t word = from / 64;
            if (word >= words)
                return npos;
            std::uint64_t bits = marks[word] & (~std::uint64_t{0} << (from % 64));
            while (bits == 0) {
                if (++word == words)
                    return npos;
                bits = marks[word];
            }
            return 64 * word + static_cast<std::size_t>(std::countr_zero(bits));
        }
    };

    View view() const { return {ofA_.data(), ofB_.data(), words_}; }

private:
    void markBlock(const char* block, char a, char b, std::size_t word) {
        std::uint64_t bitsA = 0;
        std::uint64_t bitsB = 0;
#ifdef __SSE2__
        const __m128i wantA = _mm_set1_epi8(a);
        const __m128i wantB = _mm_set1_epi8(b);
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
            const auto hitsA =
                static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wantA)));
            const auto hitsB =
                static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wantB)));
            bitsA |= std::uint64_t{hitsA} << (16 * part);
            bitsB |= std::uint64_t{hitsB} << (16 * part);
        }
#else
        for (int i = 0; i < 64; ++i) {
            bitsA |= std::uint64_t{block[i] == a} << i;
            bitsB |= std::uint64_t{block[i] == b} << i;
        }
#endif
        ofA_[word] = bitsA;
        ofB_[word] = bitsB;
    }

    std::size_t words_ = 0;
    std::vector<std::uint64_t> ofA_;
    std::vector<std::uint64_t> ofB_;
};

} // namespace ambrel
