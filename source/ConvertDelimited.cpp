#include "ConvertDelimited.h"

#include "BytePositions.h"

#include "platform/Platform.h"

#include <ambrel/AmError.h>

#include <algorithm>
#include <cstring>
#include <exception>

namespace ambrel {

namespace {

constexpr std::size_t MaxValues = 32767;
constexpr auto npos = std::string_view::npos;

// Where one value stands in the line. [begin, rawBegin) is the qualified part
// that ends with doubled qualifiers, each pair standing for one qualifier;
// [rawBegin, end) is taken as it stands.
struct ValueCut {
    std::size_t begin;
    std::size_t rawBegin;
    std::size_t end;
    std::size_t pairs; // of qualifiers in [begin, rawBegin)
};

// Finds where the values of a line stand and hands each to take(cut), at
// most MaxValues of them; false when the line holds more. The search state
// lives in local variables, so that the copies that take makes cannot be
// taken for changes of it. The delimiter is not empty.
template <typename Take>
bool cutValues(std::string_view line, std::string_view delimiter, std::string_view qualifier,
               const BytePositions::View marks, Take take) {
    const std::size_t size = line.size();
    const char* const text = line.data();
    // A longer qualifier never equals the one character that opens a value.
    const bool qualified = qualifier.size() == 1;
    const char q = qualified ? qualifier.front() : '\0';
    const bool singleDelimiter = delimiter.size() == 1;
    auto findDelimiter = [&](std::size_t from) {
        return singleDelimiter ? marks.nextA(from) : line.find(delimiter, from);
    };

    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        if (count == MaxValues)
            return false;
        if (!qualified || start >= size || text[start] != q) {
            const std::size_t d = findDelimiter(start);
            take(ValueCut{start, start, d == npos ? size : d, 0});
            ++count;
            if (d == npos)
                break;
            // The next value starts after the whole delimiter, also a longer one.
            start = d + delimiter.size();
            continue;
        }

        const std::size_t begin = start + 1;
        std::size_t raw = begin;
        std::size_t pairs = 0;
        std::size_t p = marks.nextB(raw);
        // A doubled qualifier stands for one qualifier.
        while (p != npos && p + 1 < size && text[p + 1] == q) {
            raw = p + 2;
            ++pairs;
            p = marks.nextB(raw);
        }
        if (p == npos) {
            take(ValueCut{begin, raw, size, pairs});
            ++count;
            break;
        }
        // After the closing qualifier: whatever stands before the delimiter
        // stays in the value, except a qualifier right before it (or at the
        // end of the line).
        const std::size_t d = findDelimiter(p);
        const std::size_t stop = d == npos ? size : d;
        const std::size_t end = text[stop - 1] == q ? stop - 1 : stop;
        take(ValueCut{begin, raw, std::max(end, raw), pairs});
        ++count;
        if (d == npos)
            break;
        start = d + delimiter.size();
    }
    return true;
}

// Copies size bytes; small sizes without a call, by two overlapping moves.
inline void copyBytes(char* to, const char* from, std::size_t size) {
    if (size >= 8 && size <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size < 4) {
        for (std::size_t i = 0; i < size; ++i)
            to[i] = from[i];
    } else {
        std::memcpy(to, from, size);
    }
}

// Most slots are reused for the value of the same column of the next line,
// which often has the same length: then the bytes are overwritten in place.
inline void assignBytes(std::string& value, const char* bytes, std::size_t size) {
    if (value.size() == size)
        copyBytes(value.data(), bytes, size);
    else
        value.assign(bytes, size);
}

// Writes one value into its slot. [begin, rawBegin) holds runs that each
// end with a pair of qualifiers; each pair gives one qualifier.
void copyValue(std::string& value, const char* text, BytePositions::View marks,
               const ValueCut& cut) {
    const std::size_t rawSize = cut.end - cut.rawBegin;
    if (cut.begin == cut.rawBegin) {
        assignBytes(value, text + cut.begin, rawSize);
        return;
    }
    const std::size_t size = cut.rawBegin - cut.begin - cut.pairs + rawSize;
    if (value.size() != size)
        value.resize(size);
    char* out = value.data();
    for (std::size_t at = cut.begin; at < cut.rawBegin;) {
        // Up to and with the first qualifier of the next pair.
        const std::size_t run = marks.nextB(at) + 1 - at;
        copyBytes(out, text + at, run);
        out += run;
        at += run + 1;
    }
    copyBytes(out, text + cut.rawBegin, rawSize);
}

} // namespace

void ConvertDelimited(std::string_view line, std::string_view delimiter, std::string_view qualifier,
                      std::vector<std::string>& values, std::int16_t& count) {
    // Kept from call to call: the preview splits up to 2000 lines in a row.
    thread_local BytePositions positionsKept;
    BytePositions& positions = positionsKept;
    std::size_t copied = 0;
    try {
        bool whole = true;
        if (!delimiter.empty()) {
            const char q = qualifier.size() == 1 ? qualifier.front() : delimiter.front();
            positions.mark(line, delimiter.front(), q);
            const BytePositions::View marks = positions.view();
            // Each value goes into the next slot, reusing the slots that
            // values already holds.
            whole = cutValues(line, delimiter, qualifier, marks, [&](const ValueCut& cut) {
                if (copied == values.size())
                    values.emplace_back();
                copyValue(values[copied], line.data(), marks, cut);
                ++copied;
            });
        }
        // Slots 0..count, the last one empty; surplus slots of a longer line go.
        values.resize(copied + 1);
        values[copied].clear();
        if (!whole)
            throw AmError(ErrorNumber::TooManyEntries,
                          "The line holds more than 32767 values; the values after the "
                          "32767th are left out.");
    } catch (const std::exception& failure) {
        currentPlatform().messageBox(failure.what(), "Error in ConvertDelimited",
                                     MessageButtons::Ok);
    }
    count = static_cast<std::int16_t>(copied);
}

} // namespace ambrel
