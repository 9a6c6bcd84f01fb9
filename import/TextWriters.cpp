#include "import/TextWriters.h"

#include <array>
#include <string>
#include <vector>

namespace ambrel::import {

namespace {

// Collects the text and hands it to the output in large blocks.
class BufferedWriter : public RecordSink {
public:
    explicit BufferedWriter(ByteOutput& output)
        : output_(output) {
        buffer_.reserve(FlushSize + 4096);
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
        output_.write(buffer_);
        buffer_.clear();
    }
    std::string buffer_;

private:
    ByteOutput& output_;
};

class CsvWriter : public BufferedWriter {
public:
    using BufferedWriter::BufferedWriter;

    void begin(const std::vector<Column>& columns) override {
        std::vector<std::string> names;
        for (const Column& column : columns)
            names.push_back(column.name);
        write(names);
    }
    void write(std::span<const std::string> values) override {
        bool first = true;
        for (const std::string& value : values) {
            if (!first)
                buffer_ += ',';
            first = false;
            appendField(value);
        }
        buffer_ += "\r\n";
        flushWhenFull();
    }

private:
    static bool needsQuotes(const std::string& value) {
        for (const char c : value) {
            if (c == ',' || c == '"' || c == '\r' || c == '\n')
                return true;
        }
        return false;
    }
    void appendField(const std::string& value) {
        if (!needsQuotes(value)) {
            buffer_ += value;
            return;
        }
        buffer_ += '"';
        for (const char c : value) {
            if (c == '"')
                buffer_ += '"';
            buffer_ += c;
        }
        buffer_ += '"';
    }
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
    static void appendString(std::string& out, const std::string& text) {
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
