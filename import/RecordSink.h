#pragma once

#include <span>
#include <string>
#include <vector>

namespace ambrel::import {

class EncodingSink;

// How a destination stores a column; the engine derives it from the field's
// kind and format (a Date field with a time format is a Timestamp; the
// record and line numbers are Integer).
enum class ColumnType { Text, Numeric, Date, Timestamp, Integer };

struct Column {
    std::string name; // unique and non-empty, UTF-8
    ColumnType type;
};

// Receives the records of one run: begin once, write once per record, then
// exactly one of commit (the run succeeded) or rollback (it failed or was
// cancelled; everything written since begin is undone). A sink reports a
// failure by throwing AmError with ErrorNumber::ImportFailed, whose text
// never holds a password.
class RecordSink {
public:
    virtual ~RecordSink() = default;

    virtual void begin(const std::vector<Column>& columns) = 0;
    // One UTF-8 value per column; an empty value is a missing one (NULL in a
    // database). Numbers are plain decimal text with '.', dates ISO 8601
    // ("2026-11-03", "2026-11-03 14:05:09").
    virtual void write(std::span<const std::string> values) = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
    // The same sink when it writes records as bytes that other threads may
    // encode (see EncodingSink), else null.
    virtual EncodingSink* encoding() { return nullptr; }
};

} // namespace ambrel::import
