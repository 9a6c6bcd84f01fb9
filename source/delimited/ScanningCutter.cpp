#include "ScanningCutter.h"

#include "ValueBytes.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ambrel::delimited {

namespace {

// Bytes kept after a line's copy: enough for one 16-byte read from any
// position up to one past the end.
constexpr std::size_t Padding = 32;

// The line copied into a buffer kept from call to call (the preview splits
// up to 2000 lines in a row), followed by bytes that end every search: the
// delimiter's first byte right after the line, then the qualifier, then a
// byte that is neither. A search thus needs no bound check, and a position at
// or past the end means "none"; when the qualifier differs from the
// delimiter, the byte after a qualifier found past the end is taken neither
// for a doubled qualifier nor for a delimiter. As much room again follows,
// where values with doubled qualifiers are joined.
struct PaddedLine {
    const char* text;
    char* joined;
};

PaddedLine paddedCopy(std::string_view line, char delimiter, char qualifier) {
    thread_local std::string kept;
    const std::size_t size = line.size();
    if (kept.size() < 2 * (size + Padding))
        kept.resize(2 * (size + Padding));
    char* text = kept.data();
    std::memcpy(text, line.data(), size);
    char neither = '\0';
    while (neither == delimiter || neither == qualifier)
        ++neither;
    text[size] = delimiter;
    text[size + 1] = qualifier;
    std::memset(text + size + 2, neither, Padding - 2);
    return {text, text + size + Padding};
}

// Finds one byte value in a padded line: the padding holds it at the latest
// one past the end (the delimiter) or two past it (the qualifier). The byte
// is spread over a vector once, not at every search.
class ByteFinder {
public:
    explicit ByteFinder(char c)
#ifdef __SSE2__
        : wanted_(_mm_set1_epi8(c))
#else
        : wanted_(c)
#endif
    {
    }

    // The first position of the byte from `from` on.
    [[gnu::always_inline]] std::size_t operator()(const char* text, std::size_t from) const {
#ifdef __SSE2__
        for (;; from += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
            const auto hits =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted_)));
            if (hits != 0)
                return from + static_cast<std::size_t>(__builtin_ctz(hits));
        }
#else
        while (text[from] != wanted_)
            ++from;
        return from;
#endif
    }

private:
#ifdef __SSE2__
    __m128i wanted_;
#else
    char wanted_;
#endif
};

// Copies size bytes in blocks of 16, at least one: reads and writes up to 16
// bytes past the end, which the padded line and its joining room allow.
[[gnu::always_inline]] inline void copyBlocks(char* to, const char* from, std::size_t size) {
    std::memcpy(to, from, 16);
    for (std::size_t i = 16; i < size; i += 16)
        std::memcpy(to + i, from + i, 16);
}

// Cuts the values of a padded line into the slots of values from the first
// on, reusing the strings (and their storage) that the slots already hold;
// at most MaxValues values, false when the line holds more. filled counts the
// slots that hold a value of this line. The delimiter is not empty; Qualified
// tells whether the qualifier q (one character) opens values. With
// QualifierAfterEnd, q differs from the delimiter's first byte, so neither
// the byte right after the line (that first byte) opens a value nor a
// qualifier past the end counts as doubled or closed by a delimiter. The cutting
// state is kept in local values, so that the bytes copied into the values
// cannot be taken for changes of it.
template <bool SingleDelimiter, bool Qualified, bool QualifierAfterEnd>
[[gnu::noinline]] bool cutValues(const PaddedLine line, const std::size_t size,
                                 const std::string_view delimiter, const char q,
                                 std::vector<std::string>& values, std::size_t& filled) {
    const char* const text = line.text;
    char* const joined = line.joined;
    const ByteFinder findQualifier(q);
    const char delimiterFirst = delimiter.front();
    const ByteFinder findFirst(delimiterFirst);
    const std::size_t delimiterSize = SingleDelimiter ? 1 : delimiter.size();
    // The first delimiter from `from` on; size when none follows.
    auto nextDelimiter = [&](std::size_t from) {
        if constexpr (SingleDelimiter)
            return findFirst(text, from);
        else
            return std::min(std::string_view(text, size).find(delimiter, from), size);
    };
    // After the closing qualifier at p, whatever stands before the delimiter
    // stays in the value, except a qualifier right before it (or at the end
    // of the line). Without a closing qualifier, the rest of the line. Sets d
    // to the delimiter after the value and returns the value's end.
    auto closeValue = [&](std::size_t p, std::size_t least, std::size_t& d) {
        // Most closing qualifiers stand right before the delimiter (or the
        // end of the line, where the padding holds the delimiter).
        if constexpr (SingleDelimiter && QualifierAfterEnd) {
            if (text[p + 1] == delimiterFirst) {
                d = p + 1;
                return p;
            }
        }
        if (p >= size) {
            d = size;
            return size;
        }
        d = nextDelimiter(p);
        return std::max(text[d - 1] == q ? d - 1 : d, least);
    };

    // One check per value stops at the end of the slots and at the most
    // values: the last slot to fill before either.
    std::string* first = values.data();
    std::string* stop = first + std::min(values.size(), MaxValues);
    std::string* slot = first;
    std::size_t start = 0;
    for (;;) {
        if (slot == stop) {
            const auto count = static_cast<std::size_t>(slot - first);
            filled = count;
            if (count == MaxValues)
                return false;
            values.emplace_back();
            first = values.data();
            slot = first + count;
            stop = first + std::min(values.size(), MaxValues);
        }
        std::size_t d;
        if (!Qualified || (!QualifierAfterEnd && start >= size) || text[start] != q) {
            d = nextDelimiter(start);
            assignBytes(*slot, text + start, d - start);
        } else {
            const std::size_t begin = start + 1;
            std::size_t p = findQualifier(text, begin);
            if ((!QualifierAfterEnd && p + 1 >= size) || text[p + 1] != q) {
                const std::size_t end = closeValue(p, begin, d);
                assignBytes(*slot, text + begin, end - begin);
            } else {
                // Each doubled qualifier stands for one: the runs that end
                // with one are joined, then the rest of the value.
                std::size_t raw = begin;
                std::size_t kept = 0;
                do {
                    const std::size_t run = p + 1 - raw;
                    copyBlocks(joined + kept, text + raw, run);
                    kept += run;
                    raw = p + 2;
                    p = findQualifier(text, raw);
                } while ((QualifierAfterEnd || p + 1 < size) && text[p + 1] == q);
                const std::size_t end = closeValue(p, raw, d);
                copyBlocks(joined + kept, text + raw, end - raw);
                assignBytes(*slot, joined, kept + (end - raw));
            }
        }
        ++slot;
        if (d >= size) {
            filled = static_cast<std::size_t>(slot - first);
            return true;
        }
        // The next value starts after the whole delimiter, also a longer one.
        start = d + delimiterSize;
    }
}

} // namespace

bool cutByScanning(std::string_view line, std::string_view delimiter, std::string_view qualifier,
                   std::vector<std::string>& values, std::size_t& filled) {
    const bool qualified = qualifier.size() == 1;
    const char q = qualified ? qualifier.front() : delimiter.front();
    const PaddedLine text = paddedCopy(line, delimiter.front(), q);
    const std::size_t size = line.size();
    const bool afterEnd = q != delimiter.front();
    if (delimiter.size() == 1)
        return !qualified ? cutValues<true, false, false>(text, size, delimiter, q, values, filled)
               : afterEnd ? cutValues<true, true, true>(text, size, delimiter, q, values, filled)
                          : cutValues<true, true, false>(text, size, delimiter, q, values, filled);
    return !qualified ? cutValues<false, false, false>(text, size, delimiter, q, values, filled)
           : afterEnd ? cutValues<false, true, true>(text, size, delimiter, q, values, filled)
                      : cutValues<false, true, false>(text, size, delimiter, q, values, filled);
}

} // namespace ambrel::delimited
