#include "PostgresBackend.h"

#include "import/destinations/PostgresSink.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include <unistd.h>

namespace ambrel::testing {

namespace {

std::string uniqueSchema() {
    static std::atomic<int> counter{0};
    return "ambrel_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

} // namespace

bool PostgresBackend::required() {
    return std::getenv("AMBREL_PG_REQUIRED") != nullptr;
}

PostgresBackend::PostgresBackend()
    : schema_(uniqueSchema()) {
    if (!std::getenv("PGHOST") && !required())
        return;
    PGconn* conn = PQconnectdb("");
    if (PQstatus(conn) != CONNECTION_OK) {
        error_ = PQerrorMessage(conn);
        PQfinish(conn);
        return;
    }
    conn_ = conn;
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    exec("CREATE SCHEMA " + schema_);
    exec("SET search_path = " + schema_);
}

PostgresBackend::~PostgresBackend() {
    if (!conn_)
        return;
    PQclear(PQexec(conn_, ("DROP SCHEMA " + schema_ + " CASCADE").c_str()));
    PQfinish(conn_);
}

std::string PostgresBackend::connInfo(const std::string& extra) const {
    return "options='-c search_path=" + schema_ + "'" + (extra.empty() ? "" : " " + extra);
}

std::unique_ptr<import::DatabaseSink> PostgresBackend::sink(import::TableOptions options) {
    return std::make_unique<import::PostgresSink>(connInfo(), std::move(options));
}

void PostgresBackend::exec(const std::string& sql) {
    PGresult* r = PQexec(conn_, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string error = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(sql + ": " + error);
}

std::vector<Row> PostgresBackend::rows(const std::string& sql) {
    PGresult* r = PQexec(conn_, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(sql + ": " + error);
    }
    std::vector<Row> result;
    for (int i = 0; i < PQntuples(r); ++i) {
        Row row;
        for (int c = 0; c < PQnfields(r); ++c) {
            if (PQgetisnull(r, i, c))
                row.emplace_back();
            else
                row.emplace_back(PQgetvalue(r, i, c));
        }
        result.push_back(std::move(row));
    }
    PQclear(r);
    return result;
}

std::vector<std::string> PostgresBackend::columnNames(const std::string& table) {
    const char* params[] = {schema_.c_str(), table.c_str()};
    PGresult* r =
        PQexecParams(conn_,
                     "SELECT column_name FROM information_schema.columns "
                     "WHERE table_schema = $1 AND table_name = $2 ORDER BY ordinal_position",
                     2, nullptr, params, nullptr, nullptr, 0);
    std::vector<std::string> names;
    for (int i = 0; i < PQntuples(r); ++i)
        names.emplace_back(PQgetvalue(r, i, 0));
    PQclear(r);
    return names;
}

std::unique_ptr<Backend> makePostgresBackend() {
    return std::make_unique<PostgresBackend>();
}

} // namespace ambrel::testing
