#pragma once

#include "DatabaseSink.h"
#include "PostgresConnInfo.h"
#include "TableFit.h"

#include <cstdint>
#include <string>

struct pg_conn;
struct pg_result;

namespace ambrel::import {

// Writes the records into a table of a PostgreSQL database, streaming them
// with COPY ... FROM STDIN inside one transaction. Text is TEXT, Numeric is
// NUMERIC, Date is DATE, Timestamp is TIMESTAMP, Integer is BIGINT. A Where
// condition is applied to a temporary staging table in a read-only
// subtransaction, so it can read but not change anything.
class PostgresSink final : public DatabaseSink {
public:
    PostgresSink(const std::string& connInfo, TableOptions options);
    ~PostgresSink() override;
    PostgresSink(const PostgresSink&) = delete;
    PostgresSink& operator=(const PostgresSink&) = delete;

    std::string description() const override;
    void begin(const std::vector<Column>& columns) override;
    void write(std::span<const std::string> values) override;
    void commit() override;
    void rollback() noexcept override;

    static const char* typeName(ColumnType type);

private:
    void connect();
    void prepareTable();
    std::vector<ExistingColumn> existingColumns();
    void checkCondition();
    void keepFilteredRows();
    void flush();
    void endCopy();
    void exec(const std::string& sql, const std::string& what);
    std::string resultError(pg_result* result) const;
    [[noreturn]] void fail(const std::string& what, pg_result* result = nullptr);

    PostgresConnInfo connInfo_;
    TableOptions options_;
    std::vector<Column> columns_;
    pg_conn* conn_ = nullptr;
    std::string target_; // the table, qualified by its schema
    std::string buffer_; // COPY text not yet sent
    bool copying_ = false;
    // The records go in COPY's binary form unless an existing table's column
    // types differ from the run's (then as text, which the server converts).
    bool binary_ = true;
    std::int64_t records_ = 0;
};

} // namespace ambrel::import
