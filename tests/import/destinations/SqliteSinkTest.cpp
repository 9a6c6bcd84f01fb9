#include "DestinationTest.h"
#include "SqliteBackend.h"

#include "import/destinations/SqliteSink.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using ambrel::import::Column;
using ambrel::import::ColumnType;
using ambrel::import::SqliteSink;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace ambrel::testing {

INSTANTIATE_TEST_SUITE_P(Sqlite, DestinationTest,
                         ::testing::Values(BackendKind{"file", &makeSqliteBackend}), backendName);

namespace {

const std::vector<Column> Sales = {{"Name", ColumnType::Text}, {"Amount", ColumnType::Numeric}};

class SqliteSinkTest : public ::testing::Test {
protected:
    static import::TableOptions table(const std::string& name, bool append = false,
                                      const std::string& where = {}) {
        import::TableOptions options;
        options.table = name;
        options.append = append;
        options.where = where;
        return options;
    }

    std::vector<Row> sales() {
        return db.rows("SELECT \"Name\", CAST(\"Amount\" AS TEXT) FROM \"t\" ORDER BY \"Name\"");
    }

    // Runs a sink in a child process: begin, then records of about 100 bytes,
    // then commit. With a ready pipe, the child writes a byte to it halfway
    // and waits there to be killed. The exit code tells the outcome: 0
    // committed, 1 refused, 2 another failure.
    pid_t runInChild(std::size_t records, void (*prepare)(), int ready = -1) {
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        prepare();
        try {
            SqliteSink sink(db.file(), table("t"));
            sink.begin(Sales);
            const std::string padding(90, 'x');
            for (std::size_t i = 0; i < records; ++i) {
                sink.write(std::vector<std::string>{padding + std::to_string(i), "1.5"});
                if (i == records / 2 && ready >= 0) {
                    (void)!::write(ready, "r", 1);
                    for (;;)
                        ::pause();
                }
            }
            sink.commit();
            ::_exit(0);
        } catch (const AmError& e) {
            ::_exit(e.number() == ErrorNumber::ImportFailed ? 1 : 2);
        } catch (...) {
            ::_exit(2);
        }
    }

    static int exitCode(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    SqliteBackend db;
};

} // namespace

TEST_F(SqliteSinkTest, ColumnTypesFollowTheFieldKinds) {
    const std::vector<Column> columns = {{"t", ColumnType::Text},
                                         {"n", ColumnType::Numeric},
                                         {"i", ColumnType::Integer},
                                         {"d", ColumnType::Date},
                                         {"s", ColumnType::Timestamp}};
    SqliteSink sink(db.file(), table("kinds"));
    sink.begin(columns);
    sink.write(std::vector<std::string>{"007", "12.50", "42", "2026-11-03", "2026-11-03 14:05:09"});
    sink.commit();
    EXPECT_THAT(db.rows("SELECT typeof(t), t, typeof(n), n, typeof(i), i, typeof(d), d, "
                        "typeof(s), s FROM kinds"),
                ElementsAre(row({"text", "007", "real", "12.5", "integer", "42", "text",
                                 "2026-11-03", "text", "2026-11-03 14:05:09"})));
}

TEST_F(SqliteSinkTest, WhereMayReadOnlyTheImportedRecords) {
    db.exec("CREATE TABLE other (k TEXT)");
    for (const char* where :
         {"(SELECT count(*) FROM other) >= 0", "\"Name\" IN (SELECT name FROM sqlite_master)"}) {
        SCOPED_TRACE(where);
        SqliteSink sink(db.file(), table("t", false, where));
        try {
            sink.begin(Sales);
            ADD_FAILURE() << "the condition was accepted";
        } catch (const AmError& e) {
            EXPECT_THAT(e.what(), HasSubstr("The Where condition is refused: it reads the table"));
        }
    }
    EXPECT_THAT(db.columnNames("t"), ::testing::IsEmpty());
}

TEST_F(SqliteSinkTest, AFailedOrTrialRunLeavesNoNewFileBehind) {
    auto dry = table("t");
    dry.dryRun = true;
    {
        SqliteSink sink(db.file(), dry);
        sink.begin(Sales);
        sink.write(std::vector<std::string>{"a", "1"});
        sink.commit();
        EXPECT_EQ(sink.rowsWritten(), 1);
    }
    EXPECT_FALSE(fs::exists(db.file()));
    {
        SqliteSink sink(db.file(), table("t"));
        sink.begin(Sales);
        EXPECT_THROW(
            {
                sink.write(std::vector<std::string>{"a", "abc"});
                sink.commit();
            },
            AmError);
    }
    EXPECT_FALSE(fs::exists(db.file()));
}

TEST_F(SqliteSinkTest, AFileThatIsNoDatabaseIsRefusedAndKept) {
    const std::string file = db.folder().write("notes.sqlite", "just some text\n");
    SqliteSink sink(file, table("t"));
    try {
        sink.begin(Sales);
        ADD_FAILURE() << "the file was accepted";
    } catch (const AmError& e) {
        EXPECT_THAT(e.what(), HasSubstr("notes.sqlite"));
        EXPECT_THAT(e.what(), HasSubstr("not a database"));
    }
    sink.rollback();
    EXPECT_EQ(readBytes(file), "just some text\n");
}

TEST_F(SqliteSinkTest, AFullDiskLeavesTheTableAsItWas) {
    db.exec("CREATE TABLE \"t\" (\"Name\" TEXT, \"Amount\" NUMERIC);"
            "INSERT INTO \"t\" VALUES ('old', 1.5)");
    // The child may grow no file past 256 KiB: the database, its journal and
    // the temporary files alike.
    const pid_t child = runInChild(200000, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256 * 1024, 256 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(exitCode(child), 1);
    EXPECT_THAT(sales(), ElementsAre(row({"old", "1.5"})));
}

TEST_F(SqliteSinkTest, AProcessKilledMidRunLeavesTheTableAsItWas) {
    db.exec("CREATE TABLE \"t\" (\"Name\" TEXT, \"Amount\" NUMERIC);"
            "INSERT INTO \"t\" VALUES ('old', 1.5)");
    const auto sizeBefore = fs::file_size(db.file());
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Half of 400 000 records is more than the page cache holds, so pages of
    // the new table are in the file when the process dies.
    const pid_t child = runInChild(
        400000, [] {}, pipe[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipe[0], &ready, 1), 1);
    EXPECT_GT(fs::file_size(db.file()), sizeBefore);
    ::kill(child, SIGKILL);
    EXPECT_EQ(exitCode(child), -1);
    ::close(pipe[0]);
    ::close(pipe[1]);
    EXPECT_THAT(sales(), ElementsAre(row({"old", "1.5"})));
    EXPECT_THAT(db.columnNames("t"), ElementsAre("Name", "Amount"));
}

} // namespace ambrel::testing
