#pragma once

#include <cstddef>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ambrel {

// The position of the first byte that is a or b in text from `from` on, or
// npos: one pass where two memchr calls would read the text twice.
inline std::size_t findEitherByte(std::string_view text, char a, char b, std::size_t from) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t at = from;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(a);
    const __m128i second = _mm_set1_epi8(b);
    for (; at + 16 <= size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i hits =
            _mm_or_si128(_mm_cmpeq_epi8(block, first), _mm_cmpeq_epi8(block, second));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    for (; at < size; ++at) {
        if (data[at] == a || data[at] == b)
            return at;
    }
    return std::string_view::npos;
}

} // namespace ambrel
