#pragma once

#include "import/ByteOutput.h"
#include "import/RecordSink.h"

#include <memory>

namespace ambrel::import {

// CSV (RFC 4180): a header line of the column names, one line per record,
// CR LF line ends; a value holding a comma, a double quote or a line break
// is quoted, its quotes doubled. An empty value is an empty field.
std::unique_ptr<RecordSink> csvWriter(ByteOutput& output);

// JSON Lines: one object per record, keys the column names in column order;
// Numeric and Integer values are JSON numbers, the others strings; an empty
// value is null.
std::unique_ptr<RecordSink> jsonlWriter(ByteOutput& output);

} // namespace ambrel::import
