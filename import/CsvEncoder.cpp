#include "import/CsvEncoder.h"

#include "source/delimited/ValueBytes.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace ambrel::import {

namespace {

constexpr std::uint64_t Ones = 0x0101010101010101ULL;

// The high bit of each byte of word that equals c (the classic zero-byte test).
constexpr std::uint64_t byteEquals(std::uint64_t word, unsigned char c) {
    const std::uint64_t x = word ^ (Ones * c);
    return (x - Ones) & ~x & (Ones * 0x80);
}

// The last 1 to 7 bytes of a value in a word, padded with a byte that needs
// no quotes, loaded by two overlapping moves.
std::uint64_t tailWord(const char* tail, std::size_t size) {
    char bytes[8];
    std::memset(bytes, 'a', 8);
    if (size >= 4) {
        std::memcpy(bytes, tail, 4);
        std::memcpy(bytes + size - 4, tail + size - 4, 4);
    } else if (size >= 2) {
        std::memcpy(bytes, tail, 2);
        std::memcpy(bytes + size - 2, tail + size - 2, 2);
    } else {
        bytes[0] = tail[0];
    }
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

// What a value needs to be written as a CSV field.
enum class Quoting { None, Enclose, EncloseAndDouble };

// Tests eight bytes at a time for a comma, a double quote, CR or LF.
Quoting quotingOf(std::string_view value) {
    std::uint64_t breaks = 0;
    std::uint64_t quotes = 0;
    const auto test = [&](std::uint64_t word) {
        breaks |= byteEquals(word, ',') | byteEquals(word, '\r') | byteEquals(word, '\n');
        quotes |= byteEquals(word, '"');
    };
    std::size_t i = 0;
    for (; i + 8 <= value.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, value.data() + i, 8);
        test(word);
    }
    if (i < value.size())
        test(tailWord(value.data() + i, value.size() - i));
    if (quotes != 0)
        return Quoting::EncloseAndDouble;
    return breaks != 0 ? Quoting::Enclose : Quoting::None;
}

// copyBytes, also without a call for values of up to 32 bytes (dates with a
// time among them).
[[gnu::always_inline]] inline char* copyValue(char* at, std::string_view value) {
    const std::size_t size = value.size();
    if (size > 16 && size <= 32) {
        std::memcpy(at, value.data(), 16);
        std::memcpy(at + size - 16, value.data() + size - 16, 16);
    } else {
        delimited::copyBytes(at, value.data(), size);
    }
    return at + size;
}

// The value's bytes, each double quote doubled.
char* copyDoublingQuotes(char* at, std::string_view value) {
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(value.data(), '"', value.size()));
        const std::size_t run =
            quote ? static_cast<std::size_t>(quote - value.data()) + 1 : value.size();
        delimited::copyBytes(at, value.data(), run);
        at += run;
        if (!quote)
            return at;
        *at++ = '"';
        value.remove_prefix(run);
    }
}

} // namespace

void CsvEncoder::setColumns(const std::vector<Column>& columns) {
    textColumns_.clear();
    for (const Column& column : columns)
        textColumns_.push_back(column.type == ColumnType::Text);
}

void CsvEncoder::encode(std::span<const std::string> values, TextBuffer& out) const {
    // Room for the worst case (every value quoted, every byte a quote),
    // then each value copied straight in.
    std::size_t most = values.size() + 2;
    for (const std::string& value : values)
        most += 2 * value.size() + 2;
    char* const line = out.room(most);
    char* at = line;
    const bool loneEmpty = values.size() == 1 && values[0].empty();
    // Held here: the compiler cannot tell that writing the bytes leaves them be.
    const unsigned char* const textColumns = textColumns_.data();
    const std::size_t columns = textColumns_.size();
    for (std::size_t c = 0; c < values.size(); ++c) {
        const std::string_view value = values[c];
        const bool text = c >= columns || textColumns[c] != 0;
        const Quoting quoting = text ? quotingOf(value) : Quoting::None;
        if (quoting == Quoting::None && !loneEmpty) {
            at = copyValue(at, value);
        } else {
            *at++ = '"';
            at = quoting == Quoting::EncloseAndDouble ? copyDoublingQuotes(at, value)
                                                      : copyValue(at, value);
            *at++ = '"';
        }
        *at++ = ',';
    }
    if (!values.empty())
        --at;
    *at++ = '\r';
    *at++ = '\n';
    out.advance(static_cast<std::size_t>(at - line));
}

} // namespace ambrel::import
