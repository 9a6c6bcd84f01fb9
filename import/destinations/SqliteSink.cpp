/*
 * Loads the run's records into a table of a SQLite file inside one BEGIN IMMEDIATE transaction.
 * begin opens the file, checks any Where condition under a SqliteConditionGuard, and drops, checks
 * or creates the table. It then prepares a one-row insert and a multi-row insert. write collects
 * values in pending_ and held_ and runs the multi-row insert each time a batch is full. commit
 * writes what is left, moves the rows matching any condition out of the temp staging table, and
 * commits. A dry run or a failure rolls back instead and deletes the file if this run created it.
 */
#include "SqliteSink.h"

#include "SqlText.h"
#include "SqliteConditionGuard.h"
#include "TableFit.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

namespace ambrel::import {

namespace {

constexpr const char* StagingTable = "ambrel_staging";
// Another run writing the same file is waited for this long.
constexpr int BusyTimeoutMs = 60000;
// Records are inserted this many to a statement (fewer when they have many
// columns), which spares most of the cost of running a statement per record.
constexpr std::size_t BatchRows = 64;
// batchRows_ is kept low enough that batchRows_ times the column count stays within this many
// parameters per statement.
constexpr std::size_t MaxParameters = 32766;

// A compiled statement, finalized when it goes out of scope.
class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt** out() { return &stmt_; }
    sqlite3_stmt* get() const { return stmt_; }
    sqlite3_stmt* release() { return std::exchange(stmt_, nullptr); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Empty text counts as only spaces.
bool onlySpaces(const char* text) {
    for (; *text; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text)))
            return false;
    }
    return true;
}

// The affinity SQLite gives a declared column type.
enum class Affinity { Text, Numeric, Integer, Real, Blob };

// Rules are tried in order, and the first match wins. "VARCHAR(10)" is Text, "DOUBLE" is Real,
// "DATE" is Numeric, and an empty type or ANY is Blob. A type containing INT is Integer even when
// it also contains CHAR.
Affinity affinityOf(std::string_view declared) {
    std::string upper;
    for (char c : declared)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto has = [&](const char* part) { return upper.find(part) != std::string::npos; };
    if (has("INT"))
        return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return Affinity::Text;
    if (upper.empty() || has("BLOB") || upper == "ANY")
        return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB"))
        return Affinity::Real;
    return Affinity::Numeric;
}

// The run's types map to a declared affinity. An Integer column fits every affinity but Text, and
// Numeric fits Real or Numeric.
bool typeFits(ColumnType type, std::string_view declared) {
    const Affinity affinity = affinityOf(declared);
    if (affinity == Affinity::Blob) // an untyped or ANY column takes every value as given
        return true;
    switch (type) {
    case ColumnType::Text:
        return affinity == Affinity::Text;
    case ColumnType::Numeric:
        return affinity == Affinity::Real || affinity == Affinity::Numeric;
    case ColumnType::Integer:
        return affinity != Affinity::Text;
    case ColumnType::Date:
    case ColumnType::Timestamp:
        // ISO text; a column declared DATE has numeric affinity and keeps such text as it is.
        return affinity == Affinity::Text || affinity == Affinity::Numeric;
    }
    return false;
}

} // namespace

SqliteSink::SqliteSink(std::string file, TableOptions options)
    : file_(std::move(file))
    , options_(std::move(options)) {}

SqliteSink::~SqliteSink() {
    rollback();
}

// Dates and timestamps are kept as text, since STRICT tables accept only a few type names.
const char* SqliteSink::typeName(ColumnType type) {
    switch (type) {
    case ColumnType::Numeric:
        return "REAL";
    case ColumnType::Integer:
        return "INTEGER";
    case ColumnType::Text:
    case ColumnType::Date:
    case ColumnType::Timestamp:
        break;
    }
    return "TEXT";
}

std::string SqliteSink::description() const {
    return "SQLite file \"" + file_ + "\", table " + quoteIdentifier(options_.table);
}

void SqliteSink::begin(const std::vector<Column>& columns) {
    if (options_.table.empty())
        failImport("no destination table is named");
    if (columns.empty())
        failImport("the run has no columns to write");
    columns_ = columns;
    records_ = 0;
    rowsWritten_ = 0;
    schema_.clear();
    open();
    // The condition is checked before the table is dropped or created, so a refused condition
    // changes nothing.
    if (!options_.where.empty())
        checkCondition();
    prepareTable();
    const std::string into = options_.where.empty()
                                 ? "main." + quoteIdentifier(options_.table)
                                 : std::string("temp.") + quoteIdentifier(StagingTable);
    // Example: 64 rows at up to 511 columns, then fewer. 1,000 columns give 32766 / 1000 = 32
    // rows, and more than 32,766 columns give 0, which the max raises to 1.
    batchRows_ = std::max<std::size_t>(1, std::min(BatchRows, MaxParameters / columns_.size()));
    // The one-row insert writes the remainder at commit and retries a refused batch record by
    // record.
    insert_ = prepareInsert(into, 1);
    batchInsert_ = prepareInsert(into, batchRows_);
}

// Two columns and 3 rows give INSERT INTO ... ("a", "b") VALUES (?, ?), (?, ?), (?, ?).
sqlite3_stmt* SqliteSink::prepareInsert(const std::string& into, std::size_t rows) {
    std::string row = "(";
    for (std::size_t i = 0; i < columns_.size(); ++i)
        row += i == 0 ? "?" : ", ?";
    row += ")";
    std::string sql = "INSERT INTO " + into + " (" + columnList(columns_) + ") VALUES " + row;
    for (std::size_t r = 1; r < rows; ++r)
        sql += ", " + row;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        fail("cannot write into the table " + quoteIdentifier(options_.table));
    return stmt;
}

void SqliteSink::open() {
    std::error_code ignored;
    // A file that did not exist before the run is deleted if the run is rolled back.
    createdFile_ = !std::filesystem::exists(file_, ignored);
    if (sqlite3_open_v2(file_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        fail("cannot open the SQLite database \"" + file_ + "\"");
    sqlite3_extended_result_codes(db_, 1);
    // A name in double quotes is a column, never a string that stands in for
    // a missing one, so a misspelt column in a condition is an error.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    // Taking the write lock at once makes a busy database fail here, before any work.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("cannot start writing to the SQLite database \"" + file_ + "\"");
}

void SqliteSink::checkCondition() {
    const std::string staging =
        createTableStatement("temp.", StagingTable, columns_, &typeName, " STRICT");
    if (sqlite3_exec(db_, staging.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("cannot create the staging table for the Where condition");
    const std::string sql = std::string("SELECT 1 FROM temp.") + quoteIdentifier(StagingTable) +
                            " WHERE " + parenthesisedCondition(options_.where);
    // The guard must be in place while the statement compiles, because the authorizer is consulted
    // at compile time.
    SqliteConditionGuard guard(db_, StagingTable);
    Statement check;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, check.out(), &tail);
    // The refusal is checked before rc, because a denied action fails the prepare with only a
    // generic error.
    if (!guard.refusal().empty())
        failImport("the Where condition is refused: " + guard.refusal());
    if (rc != SQLITE_OK)
        fail("the Where condition does not compile");
    // tail points past the first statement; anything but spaces there means the condition closed
    // the parentheses and went on.
    if (!onlySpaces(tail))
        failImport("the Where condition is refused: it is more than one condition");
}

void SqliteSink::prepareTable() {
    const std::string table = "main." + quoteIdentifier(options_.table);
    if (!options_.append) {
        const std::string drop = "DROP TABLE IF EXISTS " + table;
        if (sqlite3_exec(db_, drop.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail("cannot replace the table " + quoteIdentifier(options_.table));
    } else {
        Statement info;
        if (sqlite3_prepare_v2(db_,
                               "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk "
                               "FROM pragma_table_info(?1, 'main')",
                               -1, info.out(), nullptr) != SQLITE_OK)
            fail("cannot read the table " + quoteIdentifier(options_.table));
        // SQLITE_STATIC is enough because options_.table outlives the statement.
        sqlite3_bind_text(info.get(), 1, options_.table.data(),
                          static_cast<int>(options_.table.size()), SQLITE_STATIC);
        std::vector<ExistingColumn> existing;
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            ExistingColumn column;
            column.name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
            column.type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
            // A primary-key column of integer affinity is counted as filling itself from the
            // rowid, so it may be left out.
            const bool rowidAlias = sqlite3_column_int(info.get(), 4) == 1 &&
                                    affinityOf(column.type) == Affinity::Integer;
            column.canBeLeftOut = sqlite3_column_int(info.get(), 2) == 0 ||
                                  sqlite3_column_int(info.get(), 3) != 0 || rowidAlias;
            existing.push_back(std::move(column));
        }
        if (!existing.empty()) {
            const std::string differences =
                tableDifferences(existing, columns_, {true, &typeFits, &typeName});
            if (!differences.empty())
                failImport("the table " + quoteIdentifier(options_.table) +
                           " does not fit the model: " + differences);
            // A fitting table is appended to as it is.
            return;
        }
    }
    const std::string create =
        createTableStatement("", options_.table, columns_, &typeName, " STRICT");
    // schema_ records the statement without the schema name, while the table is created with main.
    // so that a temp table of the same name is not hit.
    schema_.push_back(create);
    const std::string qualified =
        createTableStatement("main.", options_.table, columns_, &typeName, " STRICT");
    if (sqlite3_exec(db_, qualified.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("cannot create the table " + quoteIdentifier(options_.table));
}

void SqliteSink::write(std::span<const std::string> values) {
    if (!insert_)
        failImport("a record came before the run began");
    if (values.size() != columns_.size())
        failImport("a record has " + std::to_string(values.size()) + " values for " +
                   std::to_string(columns_.size()) + " columns");
    for (const std::string& value : values) {
        // Values are stored back to back in held_, with offsets rather than pointers, since held_
        // may reallocate. An empty value is stored as NullValue.
        pending_.push_back(value.empty() ? NullValue : Slice{held_.size(), value.size()});
        held_ += value;
    }
    if (pending_.size() == batchRows_ * columns_.size())
        writePending();
}

bool SqliteSink::insertRows(sqlite3_stmt* stmt, std::size_t firstValue, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Slice& value = pending_[firstValue + i];
        const int slot = static_cast<int>(i) + 1;
        // Slots are 1-based. SQLITE_STATIC holds because held_ does not change until the step and
        // reset are done.
        if (value.offset == NullValue.offset)
            sqlite3_bind_null(stmt, slot);
        else
            sqlite3_bind_text(stmt, slot, held_.data() + value.offset,
                              static_cast<int>(value.length), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(stmt);
    // The reset lets the same statement run again for the next rows.
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

// Writes the records held back: a whole batch with one statement, the rest
// (and a batch the database refused, to find the record it refused) one by one.
void SqliteSink::writePending() {
    const std::size_t width = columns_.size();
    const std::size_t rows = pending_.size() / width;
    // A partial batch, as at commit, and a refused batch both go row by row. The row that fails is
    // then named: with records_ at 128 and the third row refused, the message says record 131.
    if (rows != batchRows_ || !insertRows(batchInsert_, 0, pending_.size())) {
        // After some failures (a full disk, an I/O error) SQLite has already
        // rolled the whole transaction back; nothing more may be written then,
        // or it would be kept outside the run's transaction.
        if (transactionEnded())
            fail("the database stopped the run at record " + std::to_string(records_ + 1));
        for (std::size_t row = 0; row < rows; ++row) {
            if (!insertRows(insert_, row * width, width))
                fail("the database refused record " + std::to_string(records_ + row + 1));
        }
    }
    // Counted only after every row in pending_ is written.
    records_ += static_cast<std::int64_t>(rows);
    pending_.clear();
    held_.clear();
}

// Returns an empty string on success, or the reason for failing, with the guard's refusal
// preferred to SQLite's message. sqlite3_changes64 counts only this INSERT's rows, not rows
// written by triggers.
std::string SqliteSink::keepFilteredRows() {
    const std::string sql = "INSERT INTO main." + quoteIdentifier(options_.table) + " (" +
                            columnList(columns_) + ") SELECT " + columnList(columns_) +
                            " FROM temp." + quoteIdentifier(StagingTable) + " WHERE " +
                            parenthesisedCondition(options_.where);
    // Naming the target lets the INSERT and the target's triggers write to that table only.
    SqliteConditionGuard guard(db_, StagingTable, options_.table);
    Statement keep;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, keep.out(), nullptr) != SQLITE_OK)
        return guard.refusal().empty() ? sqlite3_errmsg(db_) : guard.refusal();
    if (sqlite3_step(keep.get()) != SQLITE_DONE)
        return sqlite3_errmsg(db_);
    rowsWritten_ = sqlite3_changes64(db_);
    return {};
}

void SqliteSink::commit() {
    if (!db_)
        failImport("the run was not begun");
    // Writes the records still held back.
    writePending();
    sqlite3_finalize(std::exchange(insert_, nullptr));
    sqlite3_finalize(std::exchange(batchInsert_, nullptr));
    // If SQLite has already rolled the transaction back, committing now would report rows that
    // were never kept.
    if (transactionEnded())
        failImport("the database ended the run's transaction before its end");
    if (options_.where.empty()) {
        rowsWritten_ = records_;
    } else if (const std::string problem = keepFilteredRows(); !problem.empty()) {
        failImport("the Where condition failed: " + problem);
    }
    if (options_.dryRun) {
        rollback();
        return;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("cannot commit to the SQLite database \"" + file_ + "\"");
    // The committed file holds the run's table, so it is no longer one to delete.
    createdFile_ = false;
    close();
}

void SqliteSink::rollback() noexcept {
    if (!db_)
        return;
    sqlite3_finalize(std::exchange(insert_, nullptr));
    sqlite3_finalize(std::exchange(batchInsert_, nullptr));
    // A transaction is still open only when autocommit is off; SQLite may already have rolled it
    // back.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    close();
    if (createdFile_) {
        // The run made the file; undoing the run leaves no empty database behind.
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
        // The rollback journal that SQLite writes next to the file is removed with it.
        std::filesystem::remove(file_ + "-journal", ignored);
        createdFile_ = false;
    }
}

bool SqliteSink::transactionEnded() const {
    return sqlite3_get_autocommit(db_) != 0;
}

void SqliteSink::close() noexcept {
    sqlite3_finalize(std::exchange(insert_, nullptr));
    sqlite3_finalize(std::exchange(batchInsert_, nullptr));
    pending_.clear();
    held_.clear();
    // sqlite3_close_v2 defers the actual close while any statement is still unfinalized.
    sqlite3_close_v2(std::exchange(db_, nullptr));
}

void SqliteSink::fail(const std::string& what) {
    // With db_ null, as when open could not allocate a connection, no SQLite message is available.
    failImport(what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
}

} // namespace ambrel::import
