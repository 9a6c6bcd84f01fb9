#pragma once

#include "Backend.h"

#include <libpq-fe.h>

namespace ambrel::testing {

// A schema of its own on the server that the test command starts (through
// the PG* variables that pg_virtualenv sets), dropped afterwards. The sinks
// reach it through a connection text that puts it first in the search path.
class PostgresBackend : public Backend {
public:
    PostgresBackend();
    ~PostgresBackend() override;

    // True inside the test command's server wrapper, where a missing server is a failure.
    static bool required();

    bool available() const override { return conn_ != nullptr; }
    std::unique_ptr<import::DatabaseSink> sink(import::TableOptions options) override;
    void exec(const std::string& sql) override;
    std::vector<Row> rows(const std::string& sql) override;
    std::vector<std::string> columnNames(const std::string& table) override;

    // The sinks' connection text: the server's, this schema first, and extra pairs.
    std::string connInfo(const std::string& extra = {}) const;
    const std::string& schema() const { return schema_; }
    const std::string& connectError() const { return error_; }

private:
    PGconn* conn_ = nullptr;
    std::string schema_;
    std::string error_;
};

} // namespace ambrel::testing
