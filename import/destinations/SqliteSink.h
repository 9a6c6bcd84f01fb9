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
// REAL, Integer is INTEGER. Values are bound to prepared statements that
// insert a batch of records at a time.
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
    sqlite3_stmt* prepareInsert(const std::string& into, std::size_t rows);
    bool insertRows(sqlite3_stmt* stmt, std::size_t firstValue, std::size_t count);
    void writePending();
    bool transactionEnded() const;
    void prepareTable();
    void checkCondition();
    std::string keepFilteredRows();
    void close() noexcept;
    [[noreturn]] void fail(const std::string& what);

    std::string file_;
    TableOptions options_;
    std::vector<Column> columns_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;      // one record
    sqlite3_stmt* batchInsert_ = nullptr; // batchRows_ records
    std::size_t batchRows_ = 1;
    // The values of the records not yet inserted, as pieces of one held text.
    struct Slice {
        std::size_t offset;
        std::size_t length;
    };
    static constexpr Slice NullValue{static_cast<std::size_t>(-1), 0};
    std::vector<Slice> pending_;
    std::string held_;
    bool createdFile_ = false;
    std::int64_t records_ = 0;
};

} // namespace ambrel::import
