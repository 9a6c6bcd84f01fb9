/*
 * Builds the SQL text shared by the SQLite and PostgreSQL sinks, and turns failure messages into
 * the ImportFailed error they throw.
 */
#include "SqlText.h"

#include <ambrel/AmError.h>

#include <cctype>

namespace ambrel::import {

std::string quoteIdentifier(std::string_view name) {
    // The message shows the name only up to its first NUL.
    if (name.find('\0') != std::string_view::npos)
        failImport("the name \"" + std::string(name.substr(0, name.find('\0'))) +
                   "...\" holds a NUL character, which no database name may hold");
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        // Each double quote is doubled: a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::string columnList(const std::vector<Column>& columns) {
    std::string list;
    for (const Column& column : columns) {
        if (!list.empty())
            list += ", ";
        list += quoteIdentifier(column.name);
    }
    return list;
}

std::string createTableStatement(std::string_view prefix, std::string_view table,
                                 const std::vector<Column>& columns,
                                 const char* (*typeName)(ColumnType), std::string_view suffix) {
    std::string sql = "CREATE TABLE " + std::string(prefix) + quoteIdentifier(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += quoteIdentifier(columns[i].name) + ' ' + typeName(columns[i].type);
    }
    return sql + ')' + std::string(suffix);
}

std::string parenthesisedCondition(std::string_view condition) {
    // For example, x > 1 gives "(x > 1\n)".
    return "(" + std::string(condition) + "\n)";
}

// "cannot commit" becomes "Cannot commit." A message that already ends in '.', '?' or '!' gets no
// period, and an empty one stays empty.
void failImport(const std::string& message) {
    std::string sentence = message;
    if (!sentence.empty())
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    if (!sentence.empty() &&
        std::string_view(".?!").find(sentence.back()) == std::string_view::npos)
        sentence += '.';
    throw AmError(ErrorNumber::ImportFailed, sentence);
}

} // namespace ambrel::import
