#pragma once

#include "Backend.h"

#include "tests/support/TempFolder.h"

#include <sqlite3.h>

namespace ambrel::testing {

// An SQLite database file in a fresh folder, with a connection of its own.
class SqliteBackend : public Backend {
public:
    SqliteBackend();
    ~SqliteBackend() override;

    bool available() const override { return true; }
    std::unique_ptr<import::DatabaseSink> sink(import::TableOptions options) override;
    void exec(const std::string& sql) override;
    std::vector<Row> rows(const std::string& sql) override;
    std::vector<std::string> columnNames(const std::string& table) override;

    const std::string& file() const { return file_; }
    const TempFolder& folder() const { return folder_; }

private:
    sqlite3* connection();
    void disconnect();

    TempFolder folder_;
    std::string file_;
    sqlite3* db_ = nullptr;
};

} // namespace ambrel::testing
