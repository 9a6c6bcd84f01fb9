// What every database destination does, run against each backend.
#include "DestinationTest.h"

#include <gmock/gmock.h>

using ambrel::import::Column;
using ambrel::import::ColumnType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace ambrel::testing {

namespace {

// Two columns, one text and one numeric, shared by most tests.
const std::vector<Column> Sales = {{"Name", ColumnType::Text}, {"Amount", ColumnType::Numeric}};

// Creates table t in the shape of Sales with one row; tests that expect no change look for this
// row afterwards.
const char* const OldSales = "CREATE TABLE \"t\" (\"Name\" TEXT, \"Amount\" NUMERIC);"
                             "INSERT INTO \"t\" VALUES ('old', 1.5)";

std::vector<Row> sales(Backend& db) {
    // Amount is read as text so every backend returns the same form, and rows come back sorted by
    // Name.
    return db.rows("SELECT \"Name\", CAST(\"Amount\" AS TEXT) FROM \"t\" ORDER BY \"Name\"");
}

// Enough records that a streaming destination has sent some before the last.
Records manyRecords(std::size_t count) {
    Records records;
    for (std::size_t i = 0; i < count; ++i)
        records.push_back({"name " + std::to_string(i), std::to_string(i) + ".25"});
    return records;
}

} // namespace

// Table and column names holding a hyphen, a keyword, double quotes or SQL text must come out as
// quoted identifiers with inner quotes doubled. The keep table still having its single column
// afterwards shows that the SQL text in the last name never ran.
TEST_P(DestinationTest, EveryNameIsQuoted) {
    struct Case {
        std::string table;
        std::string quoted;
    };
    const Case cases[] = {
        {"stock-report", "\"stock-report\""},
        {"Order", "\"Order\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"x; DROP TABLE keep; --", "\"x; DROP TABLE keep; --\""},
    };
    db->exec("CREATE TABLE keep (k TEXT)");
    const std::vector<Column> columns = {
        {"Order", ColumnType::Text}, {"a-b", ColumnType::Text}, {"it's \"q\"", ColumnType::Text}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        run(table(c.table), columns, {{"1", "2", "3"}});
        EXPECT_THAT(db->rows("SELECT \"Order\", \"a-b\", \"it's \"\"q\"\"\" FROM " + c.quoted),
                    ElementsAre(row({"1", "2", "3"})));
    }
    EXPECT_THAT(db->columnNames("keep"), ElementsAre("k"));
}

TEST_P(DestinationTest, EmptyValuesAreNull) {
    run(table("t"), Sales, {{"", ""}, {"b", "2.5"}});
    // The order is left open because backends sort NULL differently.
    EXPECT_THAT(sales(*db),
                UnorderedElementsAre(row({std::nullopt, std::nullopt}), row({"b", "2.5"})));
}

TEST_P(DestinationTest, ReplaceCreatesTheTableAnew) {
    db->exec("CREATE TABLE \"t\" (old TEXT); INSERT INTO \"t\" VALUES ('gone')");
    // Replacing drops the old column set entirely. The sink reports the rows written and the one
    // CREATE statement it ran.
    const auto sink = run(table("t"), Sales, {{"a", "1.5"}, {"b", "2.5"}});
    EXPECT_THAT(db->columnNames("t"), ElementsAre("Name", "Amount"));
    EXPECT_THAT(sales(*db), ElementsAre(row({"a", "1.5"}), row({"b", "2.5"})));
    EXPECT_EQ(sink->rowsWritten(), 2);
    ASSERT_EQ(sink->schemaStatements().size(), 1u);
    EXPECT_THAT(sink->schemaStatements()[0], HasSubstr("CREATE TABLE \"t\" (\"Name\" TEXT, "));
}

TEST_P(DestinationTest, AppendCreatesAMissingTableThenAddsToIt) {
    const auto first = run(table("t", true), Sales, {{"a", "1.5"}});
    EXPECT_THAT(first->schemaStatements(), Not(IsEmpty()));
    const auto second = run(table("t", true), Sales, {{"b", "2.5"}});
    // The table now exists, so the second append issues no schema statement.
    EXPECT_THAT(second->schemaStatements(), IsEmpty());
    EXPECT_THAT(sales(*db), ElementsAre(row({"a", "1.5"}), row({"b", "2.5"})));
}

TEST_P(DestinationTest, AppendFillsATableWithMoreColumnsThatMayStayEmpty) {
    // The existing table has its columns in another order, a REAL Amount, a nullable extra column,
    // and a NOT NULL column with a default. Model columns are matched by name, and the extra
    // columns get NULL or their default.
    db->exec("CREATE TABLE \"t\" (\"Note\" TEXT, \"Amount\" REAL, \"Name\" TEXT, "
             "\"Kind\" TEXT NOT NULL DEFAULT 'x')");
    run(table("t", true), Sales, {{"a", "1.5"}});
    EXPECT_THAT(db->rows("SELECT \"Note\", \"Name\", \"Kind\" FROM \"t\""),
                ElementsAre(row({std::nullopt, "a", "x"})));
}

TEST_P(DestinationTest, AppendRefusesATableThatDoesNotFit) {
    struct Case {
        const char* columns;
        const char* values;
        const char* difference;
    };
    // Each case breaks the fit one way: a missing column, a column of an unfitting type, or an
    // extra NOT NULL column with no default. The message must name the table and the difference,
    // and the old row must survive.
    const Case cases[] = {
        {"\"Name\" TEXT", "('old')", "the table has no column \"Amount\""},
        {"\"Name\" TEXT, \"Amount\" TEXT", "('old', 'x')", "column \"Amount\" is "},
        {"\"Name\" TEXT, \"Amount\" NUMERIC, \"Id\" INTEGER NOT NULL", "('old', 1, 7)",
         "the table's column \"Id\" is not in the model and needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        db->exec("DROP TABLE IF EXISTS \"t\"");
        db->exec(std::string("CREATE TABLE \"t\" (") + c.columns + ")");
        db->exec(std::string("INSERT INTO \"t\" VALUES ") + c.values);
        const std::string message = failingRun(table("t", true), Sales, {{"new", "2.5"}});
        EXPECT_THAT(message, HasSubstr("\"t\" does not fit the model"));
        EXPECT_THAT(message, HasSubstr(c.difference));
        EXPECT_THAT(db->rows("SELECT \"Name\" FROM \"t\""), ElementsAre(row({"old"})));
    }
}

TEST_P(DestinationTest, WhereKeepsTheRecordsItSelects) {
    for (bool append : {false, true}) {
        SCOPED_TRACE(append);
        db->exec("DROP TABLE IF EXISTS \"t\"");
        // The trailing SQL line comment inside the condition must not swallow the rest of the
        // statement. The empty Amount becomes NULL, which the comparison does not keep, so only
        // two of the four rows are written in either mode.
        const auto sink = run(table("t", append, "\"Amount\" > 10 -- the big ones"), Sales,
                              {{"a", "5.5"}, {"b", "15.5"}, {"c", ""}, {"d", "25.5"}});
        EXPECT_EQ(sink->rowsWritten(), 2);
        EXPECT_THAT(sales(*db), ElementsAre(row({"b", "15.5"}), row({"d", "25.5"})));
    }
}

TEST_P(DestinationTest, WhereThatDoesNotCompileStopsTheRunBeforeItWrites) {
    for (const char* where : {"\"Amount\" >", "\"Nope\" = 1", "\"Amount\" > (1"}) {
        SCOPED_TRACE(where);
        db->exec("DROP TABLE IF EXISTS \"t\"");
        db->exec(OldSales);
        auto sink = db->sink(table("t", false, where));
        try {
            // A condition with a syntax error, an unknown column or an unclosed parenthesis is
            // refused at begin, before any row is written; rollback then leaves the old table as
            // it was.
            sink->begin(Sales);
            ADD_FAILURE() << "the condition was accepted";
        } catch (const AmError& e) {
            EXPECT_THAT(e.what(), HasSubstr("The Where condition does not compile"));
        }
        sink->rollback();
        EXPECT_THAT(sales(*db), ElementsAre(row({"old", "1.5"})));
    }
}

TEST_P(DestinationTest, WhereThatTriesToWriteIsRefused) {
    db->exec("CREATE TABLE keep (k TEXT); INSERT INTO keep VALUES ('kept')");
    // Each condition tries to close the surrounding expression and run a statement of its own. It
    // must be refused, leaving both tables untouched.
    for (const char* where : {"1); DELETE FROM keep; SELECT (1", "1); DROP TABLE keep; --"}) {
        SCOPED_TRACE(where);
        db->exec("DROP TABLE IF EXISTS \"t\"");
        db->exec(OldSales);
        const std::string message = failingRun(table("t", false, where), Sales, {{"a", "1"}});
        EXPECT_THAT(message, HasSubstr("Where condition"));
        EXPECT_THAT(db->rows("SELECT k FROM keep"), ElementsAre(row({"kept"})));
        EXPECT_THAT(sales(*db), ElementsAre(row({"old", "1.5"})));
    }
}

TEST_P(DestinationTest, AValueRefusedHalfwayLeavesTheTableAsItWas) {
    struct Case {
        bool append;
        std::vector<std::string> bad;
    };
    // Replacing writes into a new table whose Amount takes only numbers; the
    // old table's Name takes no NULL.
    const Case cases[] = {{false, {"bad", "abc"}}, {true, {"", "1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.append);
        db->exec("DROP TABLE IF EXISTS \"t\"");
        db->exec("CREATE TABLE \"t\" (\"Name\" TEXT NOT NULL, \"Amount\" NUMERIC);"
                 "INSERT INTO \"t\" VALUES ('old', 1.5)");
        // 60000 good records make the destination send a good share before the bad one, so the old
        // table must be restored from a partly written state.
        Records records = manyRecords(60000);
        records.push_back(c.bad);
        records.push_back({"after", "1"});
        failingRun(table("t", c.append), Sales, records);
        EXPECT_THAT(sales(*db), ElementsAre(row({"old", "1.5"})));
        EXPECT_THAT(db->columnNames("t"), ElementsAre("Name", "Amount"));
    }
}

TEST_P(DestinationTest, RollbackUndoesTheRecordsWritten) {
    db->exec(OldSales);
    // Appending 60000 records and then rolling back must remove them all, leaving only the old
    // row.
    auto sink = db->sink(table("t", true));
    sink->begin(Sales);
    for (const auto& record : manyRecords(60000))
        sink->write(record);
    sink->rollback();
    EXPECT_THAT(sales(*db), ElementsAre(row({"old", "1.5"})));
}

TEST_P(DestinationTest, DryRunDoesEverythingButKeepTheRecords) {
    db->exec(OldSales);
    auto options = table("t", false, "\"Amount\" > 2");
    options.dryRun = true;
    // The condition keeps two of the three records. They are counted and the CREATE statement is
    // reported, yet the old table is left unchanged.
    const auto sink = run(options, Sales, {{"a", "1"}, {"b", "3"}, {"c", "4"}});
    EXPECT_EQ(sink->rowsWritten(), 2);
    ASSERT_EQ(sink->schemaStatements().size(), 1u);
    EXPECT_THAT(sink->schemaStatements()[0], HasSubstr("CREATE TABLE \"t\""));
    EXPECT_THAT(sales(*db), ElementsAre(row({"old", "1.5"})));
}

} // namespace ambrel::testing
