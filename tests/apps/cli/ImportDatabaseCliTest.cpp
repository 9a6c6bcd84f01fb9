// The import command writing into SQLite files: the model's destination by
// default, the options over it, trial runs and shares of one load.
#include "tests/support/ShellCommand.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using ambrel::testing::TempFolder;
using ambrel::testing::ToolRun;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

class ImportDatabaseCliTest : public ::testing::Test {
protected:
    // Only the sales report and its model are copied, from the samples folder two levels above the
    // test data.
    void SetUp() override {
        const char* data = std::getenv("AMBREL_TEST_DATA");
        ASSERT_NE(data, nullptr);
        const fs::path samples = fs::path(data).parent_path().parent_path() / "samples";
        for (const char* name : {"sales-report.amm", "sales-report.txt"})
            fs::copy_file(samples / name, dir.path() / name);
    }

    ToolRun run(const std::string& arguments) const {
        return ambrel::testing::runInFolder(AMBREL_MODEL_TOOL, dir.path(), "import " + arguments,
                                            dir.file("err.txt"));
    }

    // The answer of a query that gives one value, or "" when it fails.
    std::string query(const std::string& file, const std::string& sql) const {
        sqlite3* db = nullptr;
        std::string answer;
        sqlite3_stmt* stmt = nullptr;
        // Each call runs only when the one before succeeded; otherwise answer stays empty. Only
        // the first column of the first row is read.
        if (sqlite3_open_v2(dir.file(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // These run on every path: open can leave a handle even when it fails, and both calls take
        // null as doing nothing.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return answer;
    }

    std::string rows(const std::string& file, const std::string& table) const {
        // The table name is double-quoted so names like stock-report stay one identifier; the
        // count comes back as text, for example '102'.
        return query(file, "SELECT count(*) FROM \"" + table + "\"");
    }

    TempFolder dir;
};

TEST_F(ImportDatabaseCliTest, WritesIntoTheModelsDatabaseByDefault) {
    const ToolRun r = run("sales-report.amm");
    ASSERT_EQ(r.status, 0) << r.err;
    // The model's destination is an .mdb file, which the tool replaces with a SQLite file of the
    // same base name.
    EXPECT_THAT(r.err, HasSubstr("\"sales.mdb\" names a database kind that cannot be written; "
                                 "the records go to the SQLite file \"sales.sqlite\""));
    EXPECT_THAT(r.err, HasSubstr("wrote 102 rows into SQLite file \"sales.sqlite\", table "
                                 "\"SalesByCustomer\""));
    // Only the SQLite file is written; no .mdb file appears.
    EXPECT_FALSE(fs::exists(dir.path() / "sales.mdb"));
    EXPECT_EQ(rows("sales.sqlite", "SalesByCustomer"), "102");
    // The first row joins three columns with '|' to check a text, a decimal and an integer at
    // once.
    EXPECT_EQ(query("sales.sqlite", "SELECT \"Customer Name\" || '|' || \"Amount\" || '|' || "
                                    "\"Source Line\" FROM \"SalesByCustomer\" LIMIT 1"),
              "Harbour Hardware Ltd|35.96|7");
}

TEST_F(ImportDatabaseCliTest, TableAppendAndReplaceOverrideTheModel) {
    struct Step {
        const char* options;
        const char* rows;
    };
    // The counts build on each other: append adds 102 rows, while the bare run and --replace start
    // the table over, so 102, 204, 102, 204, 102.
    const Step steps[] = {
        {"--db out.db --table stock-report --append", "102"},
        {"--db out.db --table stock-report --append", "204"},
        {"--db out.db --table stock-report", "102"}, // the model replaces
        {"--db out.db --table stock-report --append", "204"},
        {"--db out.db --table stock-report --replace", "102"},
    };
    for (const Step& step : steps) {
        // Failures name the options of the step.
        SCOPED_TRACE(step.options);
        const ToolRun r = run(std::string("sales-report.amm ") + step.options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(rows("out.db", "stock-report"), step.rows);
    }
}

TEST_F(ImportDatabaseCliTest, DryRunPrintsTheTableAndKeepsNothing) {
    const ToolRun r = run("sales-report.amm --db out.db --dry-run");
    ASSERT_EQ(r.status, 0) << r.err;
    // Without a table option the table takes the model's name, with a column type for each field
    // in a STRICT table.
    EXPECT_THAT(r.out, ::testing::StartsWith("CREATE TABLE \"SalesByCustomer\" (\"Page\" REAL, "
                                             "\"Printed\" TEXT, "));
    EXPECT_THAT(r.out, HasSubstr("\"Source Line\" INTEGER) STRICT;\n"));
    EXPECT_THAT(r.err, HasSubstr("dry run, nothing kept: would write 102 rows"));
    // The dry run creates no database file.
    EXPECT_FALSE(fs::exists(dir.path() / "out.db"));

    ASSERT_EQ(run("sales-report.amm --db out.db").status, 0);
    const ToolRun appending = run("sales-report.amm --db out.db --append --dry-run");
    ASSERT_EQ(appending.status, 0) << appending.err;
    // Once the table exists, an appending dry run prints only this note and adds no rows.
    EXPECT_EQ(appending.out, "-- the table exists; the rows would be appended\n");
    EXPECT_EQ(rows("out.db", "SalesByCustomer"), "102");
}

TEST_F(ImportDatabaseCliTest, SharesOfALoadTogetherWriteEveryFileOnce) {
    // Three copies of the report, so each file gives 102 rows.
    for (const char* name : {"c.txt", "a.txt", "b.txt"})
        fs::copy_file(dir.path() / "sales-report.txt", dir.path() / name);
    const ToolRun first =
        run("sales-report.amm c.txt a.txt b.txt --db out.db --append --shard 1/2");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_THAT(first.err, HasSubstr("files 1,"));
    const ToolRun second =
        run("sales-report.amm c.txt a.txt b.txt --db out.db --append --shard 2/2");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_THAT(second.err, HasSubstr("files 2,"));
    EXPECT_EQ(rows("out.db", "SalesByCustomer"), "306");

    // A share run without --append is refused with status 1, and a share number above the count is
    // a usage error; neither touches the 306 rows.
    const ToolRun replacing = run("sales-report.amm c.txt a.txt b.txt --db out.db --shard 1/2");
    EXPECT_EQ(replacing.status, 1);
    EXPECT_THAT(replacing.err, HasSubstr("must append"));
    EXPECT_EQ(run("sales-report.amm --shard 2/1").status, 2);
    EXPECT_EQ(rows("out.db", "SalesByCustomer"), "306");
}

TEST_F(ImportDatabaseCliTest, ATableThatDoesNotFitIsLeftAsItWas) {
    ASSERT_EQ(run("sales-report.amm --db out.db --table t").status, 0);
    const ToolRun r = run("sales-report.amm --db out.db --table t --append --format csv");
    EXPECT_EQ(r.status, 2) << "a database option and a text format together";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("out.db").c_str(), &db), SQLITE_OK);
    // Dropping a column outside the tool makes the existing table differ from the model.
    sqlite3_exec(db, "ALTER TABLE t DROP COLUMN \"Region\"", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const ToolRun refused = run("sales-report.amm --db out.db --table t --append");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("The table \"t\" does not fit the model: the table has "
                                       "no column \"Region\""));
    // The refused append leaves the 102 rows of the first run.
    EXPECT_EQ(rows("out.db", "t"), "102");
}

} // namespace
