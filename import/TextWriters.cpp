#include "import/TextWriters.h"

#include "source/delimited/ValueBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel::import {

namespace {

// Bytes written at its end without the zero-filling of std::string::resize.
class TextBuffer {
public:
    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_.get(), size_}; }
    void clear() { size_ = 0; }
    void truncate(std::size_t size) { size_ = size; }
    // Room for n more bytes at the end; advance(n) keeps what was written there.
    char* room(std::size_t n) {
        if (size_ + n > capacity_) {
            const std::size_t capacity = std::max(2 * capacity_, size_ + n + 4096);
            auto bigger = std::make_unique<char[]>(capacity);
            if (size_ > 0)
                std::memcpy(bigger.get(), data_.get(), size_);
            data_ = std::move(bigger);
            capacity_ = capacity;
        }
        return data_.get() + size_;
    }
    void advance(std::size_t n) { size_ += n; }
    void append(std::string_view text) {
        if (!text.empty())
            std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    TextBuffer& operator+=(std::string_view text) {
        append(text);
        return *this;
    }
    TextBuffer& operator+=(char c) {
        *room(1) = c;
        ++size_;
        return *this;
    }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Collects the text and hands it to the output in large blocks.
class BufferedWriter : public RecordSink {
public:
    explicit BufferedWriter(ByteOutput& output)
        : output_(output) {
        buffer_.room(FlushSize + 4096);
    }
    void commit() override {
        flush();
        output_.commit();
    }
    void rollback() noexcept override {
        buffer_.clear();
        output_.rollback();
    }

protected:
    static constexpr std::size_t FlushSize = 1 << 20;
    void flushWhenFull() {
        if (buffer_.size() >= FlushSize)
            flush();
    }
    void flush() {
        output_.write(buffer_.view());
        buffer_.clear();
    }
    TextBuffer buffer_;

private:
    ByteOutput& output_;
};

// Nonzero when a byte of word equals c (the classic zero-byte test).
constexpr std::uint64_t byteEquals(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    const std::uint64_t x = word ^ (Ones * c);
    return (x - Ones) & ~x & (Ones * 0x80);
}

class CsvWriter : public BufferedWriter {
public:
    using BufferedWriter::BufferedWriter;

    void begin(const std::vector<Column>& columns) override {
        std::vector<std::string> names;
        for (const Column& column : columns)
            names.push_back(column.name);
        textColumns_.assign(columns.size(), true);
        write(names);
        // Numbers and dates as the engine writes them never need quotes.
        for (std::size_t c = 0; c < columns.size(); ++c)
            textColumns_[c] = columns[c].type == ColumnType::Text;
    }
    void write(std::span<const std::string> values) override {
        // Room for the worst case (every value quoted, every byte a quote),
        // then each value copied straight in.
        std::size_t most = values.size() + 2;
        for (const std::string& value : values)
            most += 2 * value.size() + 2;
        char* const line = buffer_.room(most);
        char* at = line;
        // A lone empty value is quoted: an empty line reads back as no record.
        const bool loneEmpty = values.size() == 1 && values[0].empty();
        for (std::size_t c = 0; c < values.size(); ++c) {
            const std::string& value = values[c];
            const bool text = c >= textColumns_.size() || textColumns_[c];
            if (loneEmpty || (text && needsQuotes(value))) {
                at = writeQuoted(at, value);
            } else {
                delimited::copyBytes(at, value.data(), value.size());
                at += value.size();
            }
            *at++ = ',';
        }
        if (!values.empty())
            --at;
        *at++ = '\r';
        *at++ = '\n';
        buffer_.advance(static_cast<std::size_t>(at - line));
        flushWhenFull();
    }

private:
    // Tests eight bytes at a time for a comma, a double quote, CR or LF.
    static bool needsQuotes(std::string_view value) {
        const auto test = [](std::uint64_t word) {
            return byteEquals(word, ',') | byteEquals(word, '"') | byteEquals(word, '\r') |
                   byteEquals(word, '\n');
        };
        std::uint64_t found = 0;
        std::size_t i = 0;
        for (; i + 8 <= value.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, value.data() + i, 8);
            found |= test(word);
        }
        if (i < value.size()) {
            std::uint64_t word = 0x6161616161616161ULL; // "aaaaaaaa" pads the tail
            std::memcpy(&word, value.data() + i, value.size() - i);
            found |= test(word);
        }
        return found != 0;
    }
    // The value in quotes, each quote doubled.
    static char* writeQuoted(char* at, std::string_view value) {
        *at++ = '"';
        for (const char c : value) {
            *at++ = c;
            if (c == '"')
                *at++ = '"';
        }
        *at++ = '"';
        return at;
    }

    std::vector<bool> textColumns_;
};

class JsonlWriter : public BufferedWriter {
public:
    using BufferedWriter::BufferedWriter;

    void begin(const std::vector<Column>& columns) override {
        keys_.clear();
        numeric_.clear();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::string key = c == 0 ? "{" : ",";
            appendString(key, columns[c].name);
            key += ':';
            keys_.push_back(std::move(key));
            numeric_.push_back(columns[c].type == ColumnType::Numeric ||
                               columns[c].type == ColumnType::Integer);
        }
    }
    void write(std::span<const std::string> values) override {
        for (std::size_t c = 0; c < values.size() && c < keys_.size(); ++c) {
            buffer_ += keys_[c];
            if (values[c].empty())
                buffer_ += "null";
            else if (numeric_[c])
                buffer_ += values[c];
            else
                appendString(buffer_, values[c]);
        }
        buffer_ += keys_.empty() ? "{}\n" : "}\n";
        flushWhenFull();
    }

private:
    template <typename Text> static void appendString(Text& out, const std::string& text) {
        static constexpr char Hex[] = "0123456789abcdef";
        out += '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20) {
                switch (c) {
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    out += "\\u00";
                    out += Hex[byte >> 4];
                    out += Hex[byte & 0xF];
                    break;
                }
            } else {
                out += c;
            }
        }
        out += '"';
    }

    std::vector<std::string> keys_;
    std::vector<bool> numeric_;
};

} // namespace

std::unique_ptr<RecordSink> csvWriter(ByteOutput& output) {
    return std::make_unique<CsvWriter>(output);
}

std::unique_ptr<RecordSink> jsonlWriter(ByteOutput& output) {
    return std::make_unique<JsonlWriter>(output);
}

} // namespace ambrel::import
