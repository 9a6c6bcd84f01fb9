#pragma once

#include "import/EncodingSink.h"

#include <vector>

namespace ambrel::import {

// Records as CSV lines (RFC 4180) with CR LF ends: a value holding a comma,
// a double quote or a line break is quoted, its quotes doubled; an empty
// value is an empty field, except a record's lone value, which is quoted so
// that the line does not read back as no record.
class CsvEncoder : public RecordEncoder {
public:
    // Values of columns other than Text, as the engine writes them, never
    // need quotes, so only Text columns are tested; with no columns every
    // value is.
    void setColumns(const std::vector<Column>& columns);
    void encode(std::span<const std::string> values, TextBuffer& out) const override;

private:
    std::vector<unsigned char> textColumns_;
};

} // namespace ambrel::import
