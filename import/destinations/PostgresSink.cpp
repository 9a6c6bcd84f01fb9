/*
 * Loads the run's records into a PostgreSQL table inside one transaction. begin connects, opens
 * the transaction, drops or checks the table and starts a COPY FROM STDIN. write appends each
 * record to buffer_ as binary or text COPY data and sends it in chunks. commit ends the COPY and,
 * when a Where condition is set, copies the matching rows out of a staging table; it then commits,
 * or rolls back for a dry run. copying_ and conn_ record how far a run got, so rollback (also run
 * by the destructor) undoes only what is open.
 */
#include "PostgresSink.h"

#include "PostgresCopyFormat.h"
#include "SqlText.h"
#include "TableFit.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace ambrel::import {

namespace {

// Temporary table that takes every record when a Where condition is set; it is created ON COMMIT
// DROP, so it ends with the transaction.
constexpr const char* StagingTable = "ambrel_staging";
constexpr std::size_t MaxIdentifierBytes = 63; // longer names PostgreSQL would silently cut
// 1,048,576 bytes. write sends the buffer once it reaches this size, and a record can carry it
// past that, so a chunk may be somewhat larger.
constexpr std::size_t CopyChunkBytes = 1 << 20;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Result result(PGresult* r) {
    return Result(r, &PQclear);
}

void ignoreNotice(void*, const char*) {}

// The limit counts bytes, not characters: a name of 30 three-byte UTF-8 characters is 90 bytes and
// fails.
void checkIdentifier(const std::string& name) {
    if (name.size() > MaxIdentifierBytes)
        failImport("the name \"" + name + "\" is longer than the 63 bytes PostgreSQL keeps");
}

// declared is format_type text, which carries modifiers, so names are matched as prefixes.
// "numeric(10,2)" fits Numeric, "character varying(40)" fits Text, and "timestamp with time zone"
// fits Date and Timestamp. An Integer run column also fits numeric and floating-point columns.
bool typeFits(ColumnType type, std::string_view declared) {
    const auto is = [&](std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            if (declared.substr(0, name.size()) == name)
                return true;
        }
        return false;
    };
    switch (type) {
    case ColumnType::Text:
        return is({"text", "character varying", "character", "citext"});
    case ColumnType::Numeric:
        return is({"numeric", "double precision", "real"});
    case ColumnType::Integer:
        return is({"bigint", "integer", "smallint", "numeric", "double precision", "real"});
    case ColumnType::Date:
        return is({"date", "timestamp"});
    case ColumnType::Timestamp:
        return is({"timestamp"});
    }
    return false;
}

// The type as format_type names it, for telling whether an existing column
// takes the binary form of our type.
std::string_view formatTypeName(ColumnType type) {
    // The match against format_type is exact, so a "numeric(10,2)" column differs from "numeric"
    // and sends the run to the text form.
    switch (type) {
    case ColumnType::Numeric:
        return "numeric";
    case ColumnType::Integer:
        return "bigint";
    case ColumnType::Date:
        return "date";
    case ColumnType::Timestamp:
        return "timestamp without time zone";
    case ColumnType::Text:
        break;
    }
    return "text";
}

// True when every column the run writes has exactly the type the run would
// give it, so the records can go in binary form.
bool sameTypes(const std::vector<ExistingColumn>& existing, const std::vector<Column>& columns) {
    // Table columns the run does not write are not looked at; a run column the table lacks gives
    // false.
    for (const Column& column : columns) {
        const auto found =
            std::find_if(existing.begin(), existing.end(),
                         [&](const ExistingColumn& e) { return e.name == column.name; });
        if (found == existing.end() || found->type != formatTypeName(column.type))
            return false;
    }
    return true;
}

} // namespace

PostgresSink::PostgresSink(const std::string& connInfo, TableOptions options)
    : connInfo_(connInfo)
    , options_(std::move(options)) {}

// Undoes an unfinished run: ends an open COPY, rolls back and closes the connection. After commit,
// conn_ is null and this does nothing.
PostgresSink::~PostgresSink() {
    rollback();
}

const char* PostgresSink::typeName(ColumnType type) {
    switch (type) {
    case ColumnType::Numeric:
        return "NUMERIC";
    case ColumnType::Integer:
        return "BIGINT";
    case ColumnType::Date:
        return "DATE";
    case ColumnType::Timestamp:
        return "TIMESTAMP";
    case ColumnType::Text:
        break;
    }
    return "TEXT";
}

std::string PostgresSink::description() const {
    return connInfo_.describe() + ", table " + quoteIdentifier(options_.table);
}

void PostgresSink::begin(const std::vector<Column>& columns) {
    if (options_.table.empty())
        failImport("no destination table is named");
    if (columns.empty())
        failImport("the run has no columns to write");
    // Names are checked before any connection is made.
    checkIdentifier(options_.table);
    for (const Column& column : columns)
        checkIdentifier(column.name);
    columns_ = columns;
    records_ = 0;
    rowsWritten_ = 0;
    schema_.clear();
    connect();
    exec("BEGIN", "cannot start a transaction");
    // Sets binary_ and target_, which the COPY below depends on.
    prepareTable();
    std::string into = target_;
    // With a condition, the records are first copied into the staging table; keepFilteredRows
    // later moves the matching rows into target_.
    if (!options_.where.empty()) {
        checkCondition();
        into = std::string("pg_temp.") + quoteIdentifier(StagingTable);
        binary_ = true; // the staging table has the run's own types
    }
    // For example: COPY public."Sales" ("a", "b") FROM STDIN (FORMAT binary).
    const std::string copySql = "COPY " + into + " (" + columnList(columns_) + ") FROM STDIN" +
                                (binary_ ? " (FORMAT binary)" : "");
    const Result copy = result(PQexec(conn_, copySql.c_str()));
    // Once the server is waiting for COPY data, the connection takes only copy data until endCopy
    // or rollback ends it.
    if (PQresultStatus(copy.get()) != PGRES_COPY_IN)
        fail("cannot write into the table " + quoteIdentifier(options_.table), copy.get());
    copying_ = true;
    buffer_.clear();
    // The binary header must come before the first record.
    if (binary_)
        buffer_ = pgbinary::header();
}

void PostgresSink::connect() {
    // With expand_dbname set to 1, the dbname value may be a whole connection string.
    // client_encoding comes after it, so UTF8 is requested whatever that string says.
    const char* keywords[] = {"dbname", "client_encoding", nullptr};
    const char* values[] = {connInfo_.text().c_str(), "UTF8", nullptr};
    conn_ = PQconnectdbParams(keywords, values, 1);
    // PQconnectdbParams returns null only when libpq cannot allocate the connection.
    if (!conn_)
        failImport("cannot connect to PostgreSQL: out of memory");
    if (PQstatus(conn_) != CONNECTION_OK)
        fail("cannot connect to the " + connInfo_.describe());
    // Notices (a table that did not exist) are not the user's concern; libpq would print them.
    PQsetNoticeProcessor(conn_, &ignoreNotice, nullptr);
}

// to_regclass gives NULL for a missing table, so the query yields no rows and the empty vector
// stands for no table. The third value is 't' when the column may be left out: it is nullable, has
// a default, or is an identity or generated column.
std::vector<ExistingColumn> PostgresSink::existingColumns() {
    const std::string table = quoteIdentifier(options_.table);
    const char* name = table.c_str();
    const Result info = result(PQexecParams(
        conn_,
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), "
        "NOT a.attnotnull OR a.atthasdef OR a.attidentity <> '' OR a.attgenerated <> '' "
        "FROM pg_attribute a WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 "
        "AND NOT a.attisdropped ORDER BY a.attnum",
        1, nullptr, &name, nullptr, nullptr, 0));
    if (PQresultStatus(info.get()) != PGRES_TUPLES_OK)
        fail("cannot read the table " + table, info.get());
    std::vector<ExistingColumn> existing;
    for (int row = 0; row < PQntuples(info.get()); ++row)
        existing.push_back({PQgetvalue(info.get(), row, 0), PQgetvalue(info.get(), row, 1),
                            PQgetvalue(info.get(), row, 2)[0] == 't'});
    return existing;
}

void PostgresSink::prepareTable() {
    const std::string table = quoteIdentifier(options_.table);
    const char* name = table.c_str();
    bool exists = false;
    // In replace mode the table is always created fresh with the run's own types, so binary stays
    // on.
    binary_ = true;
    if (!options_.append) {
        // The drop runs inside the run's transaction, so a rollback restores the old table.
        exec("DROP TABLE IF EXISTS " + table, "cannot replace the table " + table);
    } else {
        std::vector<ExistingColumn> existing = existingColumns();
        // The advisory lock is keyed on the schema and the quoted name and held until the
        // transaction ends. The second read below sees any table that another run committed while
        // this one waited.
        if (existing.empty()) {
            // Shares of one load may start together: the first to find the table
            // missing creates it, and the others wait for its commit, then append.
            const Result lock = result(PQexecParams(
                conn_, "SELECT pg_advisory_xact_lock(hashtext(current_schema() || '.' || $1))", 1,
                nullptr, &name, nullptr, nullptr, 0));
            if (PQresultStatus(lock.get()) != PGRES_TUPLES_OK)
                fail("cannot create the table " + table, lock.get());
            existing = existingColumns();
        }
        exists = !existing.empty();
        // A new table gets the run's types; an existing one takes binary only when sameTypes
        // holds.
        binary_ = !exists || sameTypes(existing, columns_);
        const std::string differences =
            exists ? tableDifferences(existing, columns_, {false, &typeFits, &typeName}) : "";
        if (!differences.empty())
            failImport("the table " + table + " does not fit the model: " + differences);
    }
    if (!exists) {
        const std::string create =
            createTableStatement("", options_.table, columns_, &typeName, "");
        // Records the statement in schema_, which is filled only when this run creates the table.
        schema_.push_back(create);
        exec(create, "cannot create the table " + table);
    }
    // Later statements name the table with its schema, so a temporary table of
    // the same name cannot stand in for it.
    const Result schema = result(PQexecParams(
        conn_,
        "SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname) FROM pg_class c "
        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = to_regclass($1)",
        1, nullptr, &name, nullptr, nullptr, 0));
    // Exactly one row is required; to_regclass returning NULL leaves none.
    if (PQresultStatus(schema.get()) != PGRES_TUPLES_OK || PQntuples(schema.get()) != 1)
        fail("cannot find the table " + table, schema.get());
    // quote_ident quotes only where needed, so this reads, for example, public."Sales".
    target_ = PQgetvalue(schema.get(), 0, 0);
}

// PQprepare on the unnamed statement only parses and plans the SELECT. An unknown column or a
// syntax error in the condition therefore fails in begin, before any record is sent.
void PostgresSink::checkCondition() {
    exec(createTableStatement("pg_temp.", StagingTable, columns_, &typeName, " ON COMMIT DROP"),
         "cannot create the staging table for the Where condition");
    const std::string sql = std::string("SELECT ctid FROM pg_temp.") +
                            quoteIdentifier(StagingTable) + " WHERE " +
                            parenthesisedCondition(options_.where);
    const Result check = result(PQprepare(conn_, "", sql.c_str(), 0, nullptr));
    if (PQresultStatus(check.get()) != PGRES_COMMAND_OK)
        fail("the Where condition does not compile", check.get());
}

void PostgresSink::write(std::span<const std::string> values) {
    if (!copying_)
        failImport("a record came before the run began");
    if (values.size() != columns_.size())
        failImport("a record has " + std::to_string(values.size()) + " values for " +
                   std::to_string(columns_.size()) + " columns");
    // Counted first, so a refusal below names the record by its 1-based number.
    ++records_;
    if (binary_) {
        pgbinary::appendRecordStart(buffer_, values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!pgbinary::appendValue(buffer_, columns_[i].type, values[i]))
                failImport("the database refused record " + std::to_string(records_) + ": \"" +
                           values[i] + "\" is no " + typeName(columns_[i].type) +
                           " value for column " + quoteIdentifier(columns_[i].name));
        }
    } else {
        // Text form: values separated by tabs, one record per line, with escaping done by
        // appendCopyTextValue.
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                buffer_ += '\t';
            appendCopyTextValue(buffer_, values[i]);
        }
        buffer_ += '\n';
    }
    if (buffer_.size() >= CopyChunkBytes)
        flush();
}

void PostgresSink::flush() {
    // PQputCopyData returns 1 once the data is queued. Any other value is taken as a refusal, and
    // the server's message is then read from the next result.
    if (!buffer_.empty() &&
        PQputCopyData(conn_, buffer_.data(), static_cast<int>(buffer_.size())) != 1) {
        // The result may be null; resultError then falls back to the connection's own message.
        const Result refused = result(PQgetResult(conn_));
        fail("the database refused the records", refused.get());
    }
    buffer_.clear();
}

// The trailer ends a binary stream, and PQputCopyEnd with a null message ends the COPY as a
// success. The server's verdict on every record arrives in the result read after that.
void PostgresSink::endCopy() {
    if (binary_)
        buffer_ += pgbinary::trailer();
    flush();
    // Cleared before ending the COPY, so a rollback after a failure here does not try to end it a
    // second time.
    copying_ = false;
    if (PQputCopyEnd(conn_, nullptr) != 1)
        fail("the records could not be sent");
    const Result done = result(PQgetResult(conn_));
    if (PQresultStatus(done.get()) != PGRES_COMMAND_OK)
        fail("the database refused the records", done.get());
    // Remaining results are read until none is left, so the connection is idle for the statements
    // that follow.
    while (PGresult* more = PQgetResult(conn_))
        PQclear(more);
}

// A read-only subtransaction lets the condition only read. It collects the ctid of each matching
// staging row, leaves the subtransaction, and then inserts those rows into target_.
void PostgresSink::keepFilteredRows() {
    exec("SAVEPOINT ambrel_where", "cannot apply the Where condition");
    exec("SET LOCAL transaction_read_only = on", "cannot apply the Where condition");
    const std::string select = std::string("SELECT ctid FROM pg_temp.") +
                               quoteIdentifier(StagingTable) + " WHERE " +
                               parenthesisedCondition(options_.where);
    const Result kept = result(PQexec(conn_, select.c_str()));
    if (PQresultStatus(kept.get()) != PGRES_TUPLES_OK)
        fail("the Where condition failed", kept.get());
    // Builds an array literal: the ctids (0,1) and (0,3) give {"(0,1)","(0,3)"}. No matches give
    // {}, which inserts nothing.
    std::string rows = "{";
    for (int row = 0; row < PQntuples(kept.get()); ++row) {
        if (row > 0)
            rows += ',';
        rows += '"';
        rows += PQgetvalue(kept.get(), row, 0);
        rows += '"';
    }
    rows += '}';
    // Leaving the subtransaction ends its read-only state, and the kept rows are copied.
    exec("ROLLBACK TO SAVEPOINT ambrel_where", "cannot apply the Where condition");
    const std::string insert = "INSERT INTO " + target_ + " (" + columnList(columns_) +
                               ") SELECT " + columnList(columns_) + " FROM pg_temp." +
                               quoteIdentifier(StagingTable) + " WHERE ctid = ANY($1::tid[])";
    const char* param = rows.c_str();
    const Result inserted =
        result(PQexecParams(conn_, insert.c_str(), 1, nullptr, &param, nullptr, nullptr, 0));
    if (PQresultStatus(inserted.get()) != PGRES_COMMAND_OK)
        fail("the database refused the records", inserted.get());
    // PQcmdTuples holds the INSERT's row count as text, for example "5".
    rowsWritten_ = std::stoll(PQcmdTuples(inserted.get()));
}

void PostgresSink::commit() {
    if (!copying_)
        failImport("the run was not begun");
    endCopy();
    // Without a condition every record sent is a row written.
    if (options_.where.empty())
        rowsWritten_ = records_;
    else
        keepFilteredRows();
    // A dry run performs every step and reports its counts, then rollback discards it all.
    if (options_.dryRun) {
        rollback();
        return;
    }
    exec("COMMIT", "cannot commit the run");
    // conn_ becomes null, so the destructor's rollback returns at once.
    PQfinish(std::exchange(conn_, nullptr));
}

void PostgresSink::rollback() noexcept {
    if (!conn_)
        return;
    if (copying_) {
        // A non-null message makes the server fail the COPY, discarding whatever data was sent.
        PQputCopyEnd(conn_, "the run was cancelled");
        while (PGresult* r = PQgetResult(conn_))
            PQclear(r);
        copying_ = false;
    }
    // Failures are not reported here; the result is cleared unread.
    if (PQstatus(conn_) == CONNECTION_OK)
        PQclear(PQexec(conn_, "ROLLBACK"));
    buffer_.clear();
    // Closing the connection also ends any transaction the server still holds.
    PQfinish(std::exchange(conn_, nullptr));
}

// Only PGRES_COMMAND_OK counts as success, so this serves statements that return no rows.
void PostgresSink::exec(const std::string& sql, const std::string& what) {
    const Result r = result(PQexec(conn_, sql.c_str()));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        fail(what, r.get());
}

// Uses the server's primary message plus its context, then folds all whitespace. For example,
// "duplicate  key\n" becomes "duplicate key", with each run of spaces, tabs or line ends turned
// into one space and the trailing ones dropped.
std::string PostgresSink::resultError(PGresult* r) const {
    std::string message;
    if (r && PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) {
        message = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        if (const char* context = PQresultErrorField(r, PG_DIAG_CONTEXT))
            message += std::string(" (") + context + ")";
    } else {
        // With no result, or no primary message, the connection's last error is used.
        message = conn_ ? PQerrorMessage(conn_) : "out of memory";
    }
    // libpq's messages run over several lines; a message here is one line.
    std::string line;
    for (char c : message) {
        const bool space = c == '\n' || c == '\t' || c == '\r' || c == ' ';
        if (!space)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

void PostgresSink::fail(const std::string& what, PGresult* r) {
    // failImport throws, so fail never returns.
    failImport(connInfo_.withoutPassword(what + ": " + resultError(r)));
}

} // namespace ambrel::import
