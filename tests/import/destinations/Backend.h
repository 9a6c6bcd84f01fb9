#pragma once

#include "import/destinations/DatabaseSink.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ambrel::testing {

// One row of a query, each value as text; NULL is std::nullopt.
using Row = std::vector<std::optional<std::string>>;

inline Row row(std::initializer_list<std::optional<std::string>> values) {
    return Row(values);
}

// A database the destination tests write into and look at directly, past the
// code under test.
class Backend {
public:
    virtual ~Backend() = default;
    // False when the database cannot be reached here (the test is skipped).
    virtual bool available() const = 0;
    virtual std::unique_ptr<import::DatabaseSink> sink(import::TableOptions options) = 0;
    virtual void exec(const std::string& sql) = 0;
    virtual std::vector<Row> rows(const std::string& sql) = 0;
    // The column names of a table in their order; empty when there is no such table.
    virtual std::vector<std::string> columnNames(const std::string& table) = 0;
};

std::unique_ptr<Backend> makeSqliteBackend();
std::unique_ptr<Backend> makePostgresBackend();

} // namespace ambrel::testing
