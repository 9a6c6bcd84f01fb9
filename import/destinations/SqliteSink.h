#pragma once

#include "DatabaseSink.h"

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ambrel::import {

// Writes the records into a table of an SQLite database file, created when
// missing. Tables it creates are STRICT, so a value that does not fit its
// column is refused: Text and dates are TEXT (dates as ISO text), Numeric is
// REAL, Integer is INTEGER. Values are bound to one prepared statement.
class SqliteSink final : public DatabaseSink {
public:
    SqliteSink(std::string file, TableOptions options);
    ~SqliteSink() override;
    SqliteSink(const SqliteSink&) = delete;
    SqliteSink& operator=(const SqliteSink&) = delete;

    std::string description() const override;
    void begin(const std::vector<Column>& columns) override;
    void write(std::span<const std::string> values) override;
    void commit() override;
    void rollback() noexcept override;

    static const char* typeName(ColumnType type);

private:
    void open();
    void prepareTable();
    void checkCondition();
    std::string keepFilteredRows();
    void close() noexcept;
    [[noreturn]] void fail(const std::string& what);

    std::string file_;
    TableOptions options_;
    std::vector<Column> columns_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool createdFile_ = false;
    std::int64_t records_ = 0;
};

} // namespace ambrel::import
