// The import into databases against the databases' own bulk loaders on the
// same data: the sqlite3 shell's .import and psql's \copy. Each benchmark
// reports the CPU time of one load in the counter cpu_ns, which bench/compare
// reads: for a loader run as a program its process's time, for PostgreSQL
// also the server's, which does most of the work on either side.
#include "CpuClock.h"
#include "ImportBenchData.h"

#include "import/ImportRun.h"
#include "import/ModelLoading.h"
#include "import/TextWriters.h"
#include "import/destinations/PostgresSink.h"
#include "import/destinations/SqlText.h"
#include "import/destinations/SqliteSink.h"
#include "model/AmModel.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

namespace ambrel::bench {
namespace {

namespace fs = std::filesystem;

std::string besideSources(const std::string& name) {
    return (fs::path(importBenchFiles().csv).parent_path() / name).string();
}

std::unique_ptr<import::ImportRun> prepareRun(const std::string& model, const std::string& source) {
    const auto loaded = import::loadModelForImport(model);
    import::RunOptions options;
    options.sources = {source};
    return std::make_unique<import::ImportRun>(*loaded, options);
}

// The CPU time of one import of the source into the sink.
std::int64_t importCpuNs(const std::string& model, const std::string& source,
                         import::RecordSink& sink) {
    const std::int64_t start = processCpuNs();
    prepareRun(model, source)->run(sink);
    return processCpuNs() - start;
}

void reportCpu(benchmark::State& state, std::int64_t total) {
    state.counters["cpu_ns"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

// The records of the fixed model over the report as CSV, made once: what a
// loader that cannot read reports would be given.
const std::string& flattenedReport() {
    static const std::string file = [] {
        const std::string name = besideSources("report-records.csv");
        if (!fs::exists(name)) {
            const ImportBenchFiles& files = importBenchFiles();
            const auto output = import::atomicFileOutput(name);
            const auto writer = import::csvWriter(*output);
            prepareRun(files.fixedModel, files.report)->run(*writer);
        }
        return name;
    }();
    return file;
}

void removeDatabase(const std::string& file) {
    fs::remove(file);
    fs::remove(file + "-journal");
}

void importIntoSqlite(benchmark::State& state, const std::string& model,
                      const std::string& source) {
    const std::string file = besideSources("ours.sqlite");
    std::int64_t cpu = 0;
    for (auto _ : state) {
        removeDatabase(file);
        import::TableOptions options;
        options.table = "t";
        import::SqliteSink sink(file, options);
        cpu += importCpuNs(model, source, sink);
    }
    reportCpu(state, cpu);
}

// .import --csv into a table made beforehand with the columns and types the
// import gives it (without STRICT: the shell loads an empty value as an empty
// text, which a STRICT number column would refuse).
void sqliteShellImport(benchmark::State& state, const std::string& model, const std::string& csv) {
    const std::string create = import::createTableStatement(
        "", "t", prepareRun(model, csv)->columns(), &import::SqliteSink::typeName, "");
    const std::string file = besideSources("theirs.sqlite");
    std::int64_t cpu = 0;
    for (auto _ : state) {
        removeDatabase(file);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        cpu += runProgramCpuNs({"sqlite3", "-bail", file, ".import --csv --skip 1 " + csv + " t"});
    }
    reportCpu(state, cpu);
}

void BM_ImportCsvToSqlite(benchmark::State& state) {
    const ImportBenchFiles& files = importBenchFiles();
    importIntoSqlite(state, files.delimitedModel, files.csv);
}
BENCHMARK(BM_ImportCsvToSqlite)->Unit(benchmark::kMillisecond);

void BM_Sqlite3ShellImportCsv(benchmark::State& state) {
    const ImportBenchFiles& files = importBenchFiles();
    sqliteShellImport(state, files.delimitedModel, files.csv);
}
BENCHMARK(BM_Sqlite3ShellImportCsv)->Unit(benchmark::kMillisecond);

void BM_ImportReportToSqlite(benchmark::State& state) {
    const ImportBenchFiles& files = importBenchFiles();
    importIntoSqlite(state, files.fixedModel, files.report);
}
BENCHMARK(BM_ImportReportToSqlite)->Unit(benchmark::kMillisecond);

void BM_Sqlite3ShellImportFlatReport(benchmark::State& state) {
    const ImportBenchFiles& files = importBenchFiles();
    sqliteShellImport(state, files.fixedModel, flattenedReport());
}
BENCHMARK(BM_Sqlite3ShellImportFlatReport)->Unit(benchmark::kMillisecond);

// A statement on the server the PG* variables name.
void serverExec(const std::string& sql) {
    PGconn* conn = PQconnectdb("");
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error("the server refused: " + sql);
}

// Time for the server to reap the backend of a connection just closed, whose
// CPU time is counted only then.
void letServerReap() {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

bool haveServer(benchmark::State& state) {
    if (std::getenv("PGHOST"))
        return true;
    state.SkipWithError("no PostgreSQL server; bench/compare starts one with pg_virtualenv");
    return false;
}

void BM_ImportCsvToPostgres(benchmark::State& state) {
    if (!haveServer(state))
        return;
    const ImportBenchFiles& files = importBenchFiles();
    const ServerCpu server;
    std::int64_t cpu = 0;
    std::int64_t serverCpu = 0;
    for (auto _ : state) {
        serverExec("DROP TABLE IF EXISTS ours");
        letServerReap();
        const std::int64_t serverStart = server.ns();
        import::TableOptions options;
        options.table = "ours";
        import::PostgresSink sink("", options);
        const std::int64_t own = importCpuNs(files.delimitedModel, files.csv, sink);
        letServerReap();
        serverCpu += server.ns() - serverStart;
        cpu += own + server.ns() - serverStart;
    }
    reportCpu(state, cpu);
    state.counters["server_ns"] =
        benchmark::Counter(static_cast<double>(serverCpu), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ImportCsvToPostgres)->Unit(benchmark::kMillisecond);

void BM_PsqlCopyCsv(benchmark::State& state) {
    if (!haveServer(state))
        return;
    const ImportBenchFiles& files = importBenchFiles();
    const ServerCpu server;
    serverExec("DROP TABLE IF EXISTS theirs");
    serverExec(import::createTableStatement("", "theirs",
                                            prepareRun(files.delimitedModel, files.csv)->columns(),
                                            &import::PostgresSink::typeName, ""));
    std::int64_t cpu = 0;
    std::int64_t serverCpu = 0;
    for (auto _ : state) {
        serverExec("TRUNCATE theirs");
        letServerReap();
        const std::int64_t serverStart = server.ns();
        cpu +=
            runProgramCpuNs({"psql", "-qc", "\\copy theirs FROM '" + files.csv + "' CSV HEADER"});
        letServerReap();
        serverCpu += server.ns() - serverStart;
        cpu += server.ns() - serverStart;
    }
    reportCpu(state, cpu);
    state.counters["server_ns"] =
        benchmark::Counter(static_cast<double>(serverCpu), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PsqlCopyCsv)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ambrel::bench
BENCHMARK_MAIN();
