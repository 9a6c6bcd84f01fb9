#pragma once

#include "import/RecordSink.h"

#include <string>
#include <string_view>

namespace ambrel::import {

// COPY's binary form: a header, then per record the number of values and each
// value as its length (-1 for NULL) and bytes, then a trailer. The server
// reads it without parsing text, which is most of what a text COPY costs it.
namespace pgbinary {

// The header that opens a binary COPY stream.
std::string_view header();
// The trailer that closes it.
std::string_view trailer();
// Starts a record of count values.
void appendRecordStart(std::string& out, std::size_t count);
// One value in the binary form of the column type (TEXT, NUMERIC, DATE,
// TIMESTAMP, BIGINT); an empty value is NULL. False, with nothing appended,
// when the text is no value of that type.
bool appendValue(std::string& out, ColumnType type, std::string_view value);

} // namespace pgbinary

// One value in COPY's text form: a backslash and the control characters that
// end values and rows are escaped, and an empty value is NULL.
void appendCopyTextValue(std::string& out, std::string_view value);

} // namespace ambrel::import
