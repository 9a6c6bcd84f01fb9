#pragma once

#include "import/RecordSink.h"

#include <string>
#include <string_view>
#include <vector>

namespace ambrel::import {

// An identifier in double quotes, each quote inside doubled, as both SQLite and
// PostgreSQL read it. A name holding a NUL byte cannot be quoted and fails.
std::string quoteIdentifier(std::string_view name);

// The quoted column names separated by ", ".
std::string columnList(const std::vector<Column>& columns);

// "CREATE TABLE <prefix><quoted table> (<quoted column> <type>, ...)<suffix>"
// with the type of each column given by typeName.
std::string createTableStatement(std::string_view prefix, std::string_view table,
                                 const std::vector<Column>& columns,
                                 const char* (*typeName)(ColumnType), std::string_view suffix);

// A condition placed inside parentheses; the line end before the closing one
// keeps a trailing "--" comment from swallowing it.
std::string parenthesisedCondition(std::string_view condition);

// An ImportFailed error whose text is the message as a sentence.
[[noreturn]] void failImport(const std::string& message);

} // namespace ambrel::import
