/*
 * Builds the CSV and JSON Lines sinks on a shared template that encodes records into a TextBuffer.
 * The buffer is passed on to the ByteOutput once it holds 1 MiB, and again at commit. Bytes
 * encoded on other threads enter through writeEncoded and use the same buffer, so they keep their
 * order among the directly written records. begin gives the encoder its columns, and the CSV
 * writer first puts a header line into the buffer.
 */
#include "import/TextWriters.h"

#include "import/CsvEncoder.h"
#include "import/EncodingSink.h"
#include "import/JsonlEncoder.h"
#include "import/TextBuffer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel::import {

namespace {

// Encodes the records and hands the bytes to the output in large blocks.
template <typename Encoder> class BufferedWriter : public EncodingSink {
public:
    explicit BufferedWriter(ByteOutput& output)
        : output_(output) {
        // The buffer starts with room for a full flush plus some slack, so most records are
        // appended without moving it.
        buffer_.reserve(FlushSize + 4096);
    }
    void write(std::span<const std::string> values) override {
        encoder_.encode(values, buffer_);
        // The flush happens only after a whole record is encoded, so each block handed out ends on
        // a record boundary.
        flushWhenFull();
    }
    const RecordEncoder& encoder() const override { return encoder_; }
    void writeEncoded(std::string_view records) override {
        // A large stretch goes out as it is, without a copy into the buffer.
        if (records.size() < DirectSize) {
            buffer_.append(records);
            flushWhenFull();
            return;
        }
        flush();
        output_.write(records);
    }
    void commit() override {
        flush();
        output_.commit();
    }
    void rollback() noexcept override {
        // Buffered bytes never reach the output; undoing what was already written is left to the
        // output's rollback.
        buffer_.clear();
        output_.rollback();
    }

protected:
    void flush() {
        if (buffer_.empty())
            return;
        output_.write(buffer_.view());
        buffer_.clear();
    }

    Encoder encoder_;
    TextBuffer buffer_;

private:
    static constexpr std::size_t FlushSize = 1 << 20;
    static constexpr std::size_t DirectSize = 64 << 10;
    void flushWhenFull() {
        if (buffer_.size() >= FlushSize)
            flush();
    }

    ByteOutput& output_;
};

class CsvWriter : public BufferedWriter<CsvEncoder> {
public:
    using BufferedWriter::BufferedWriter;

    void begin(const std::vector<Column>& columns) override {
        std::vector<std::string> names;
        for (const Column& column : columns)
            names.push_back(column.name);
        // The names are text, whatever their columns hold.
        CsvEncoder().encode(names, buffer_);
        // The columns are set only after the header, so their types apply to the records that
        // follow and not to the names.
        encoder_.setColumns(columns);
    }
};

class JsonlWriter : public BufferedWriter<JsonlEncoder> {
public:
    using BufferedWriter::BufferedWriter;

    void begin(const std::vector<Column>& columns) override { encoder_.setColumns(columns); }
};

} // namespace

// The sink holds a reference to output, so output must outlive it.
std::unique_ptr<RecordSink> csvWriter(ByteOutput& output) {
    return std::make_unique<CsvWriter>(output);
}

std::unique_ptr<RecordSink> jsonlWriter(ByteOutput& output) {
    return std::make_unique<JsonlWriter>(output);
}

} // namespace ambrel::import
