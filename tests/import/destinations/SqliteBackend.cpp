#include "SqliteBackend.h"

#include "import/destinations/SqliteSink.h"

#include <stdexcept>

namespace ambrel::testing {

SqliteBackend::SqliteBackend()
    : file_(folder_.file("dest.sqlite")) {}

SqliteBackend::~SqliteBackend() {
    disconnect();
}

sqlite3* SqliteBackend::connection() {
    if (!db_ && sqlite3_open(file_.c_str(), &db_) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    return db_;
}

// The test's own connection is closed whenever the sink runs, so the sink
// finds the database as another program would.
void SqliteBackend::disconnect() {
    sqlite3_close(db_);
    db_ = nullptr;
}

std::unique_ptr<import::DatabaseSink> SqliteBackend::sink(import::TableOptions options) {
    disconnect();
    return std::make_unique<import::SqliteSink>(file_, std::move(options));
}

void SqliteBackend::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(connection(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + message);
    }
    disconnect();
}

std::vector<Row> SqliteBackend::rows(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(connection(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    std::vector<Row> result;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                row.emplace_back();
            else
                row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        }
        result.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    disconnect();
    return result;
}

std::vector<std::string> SqliteBackend::columnNames(const std::string& table) {
    std::vector<std::string> names;
    std::string escaped;
    for (char c : table)
        escaped += c == '\'' ? std::string("''") : std::string(1, c);
    for (const Row& row : rows("SELECT name FROM pragma_table_info('" + escaped + "')"))
        names.push_back(*row[0]);
    return names;
}

std::unique_ptr<Backend> makeSqliteBackend() {
    return std::make_unique<SqliteBackend>();
}

} // namespace ambrel::testing
