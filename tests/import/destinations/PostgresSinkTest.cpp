#include "DestinationTest.h"
#include "PostgresBackend.h"

#include "import/destinations/PostgresSink.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

using ambrel::import::Column;
using ambrel::import::ColumnType;
using ambrel::import::PostgresSink;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace ambrel::testing {

INSTANTIATE_TEST_SUITE_P(Postgres, DestinationTest,
                         ::testing::Values(BackendKind{"server", &makePostgresBackend}),
                         backendName);

namespace {

const std::vector<Column> Sales = {{"Name", ColumnType::Text}, {"Amount", ColumnType::Numeric}};

class PostgresSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!db.available()) {
            if (PostgresBackend::required())
                FAIL() << "no PostgreSQL server: " << db.connectError();
            GTEST_SKIP() << "no PostgreSQL server here; the test command runs these under "
                            "pg_virtualenv";
        }
        db.exec("CREATE TABLE \"t\" (\"Name\" TEXT NOT NULL, \"Amount\" NUMERIC);"
                "INSERT INTO \"t\" VALUES ('old', 1.5)");
    }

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

    // Begins a run that replaces t and streams enough records that the server
    // has received some.
    static void beginLongRun(PostgresSink& sink) {
        sink.begin(Sales);
        for (int i = 0; i < 60000; ++i)
            sink.write(std::vector<std::string>{"name " + std::to_string(i), "2.5"});
    }

    // The text of the failure of a run of one record, or an empty text.
    static std::string failure(const std::string& connInfo, const import::TableOptions& options,
                               const std::vector<Column>& columns = Sales,
                               const std::vector<std::string>& record = {"a", "1"}) {
        try {
            PostgresSink sink(connInfo, options);
            sink.begin(columns);
            sink.write(record);
            sink.commit();
        } catch (const AmError& e) {
            return e.what();
        }
        return {};
    }

    PostgresBackend db;
};

} // namespace

TEST_F(PostgresSinkTest, ColumnTypesFollowTheFieldKinds) {
    const std::vector<Column> columns = {{"t", ColumnType::Text},
                                         {"n", ColumnType::Numeric},
                                         {"i", ColumnType::Integer},
                                         {"d", ColumnType::Date},
                                         {"s", ColumnType::Timestamp}};
    PostgresSink sink(db.connInfo(), table("kinds"));
    sink.begin(columns);
    sink.write(std::vector<std::string>{"tab\there\\ and\nline", "12.50", "42", "2026-11-03",
                                        "2026-11-03 14:05:09"});
    sink.commit();
    EXPECT_THAT(db.rows("SELECT pg_typeof(t)::text, t, pg_typeof(n)::text, n, pg_typeof(i)::text, "
                        "i, pg_typeof(d)::text, d, pg_typeof(s)::text, s FROM kinds"),
                ElementsAre(row({"text", "tab\there\\ and\nline", "numeric", "12.50", "bigint",
                                 "42", "date", "2026-11-03", "timestamp without time zone",
                                 "2026-11-03 14:05:09"})));
}

// Values travel in COPY's binary form; each must arrive as the server itself
// reads the same text, and a text the server would refuse is refused.
TEST_F(PostgresSinkTest, ValuesArriveAsTheServerReadsTheirText) {
    struct Case {
        ColumnType type;
        const char* sqlType;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {ColumnType::Numeric,
         "numeric",
         {"0", "-0.00", "0.0012", "12345.6", "-98765432109876.54321", "100000000", "007",
          "10000.0001", ".5", "1e5", "1.5E-3", "-2.50e+2", std::string(140, '9') + ".25", "12,5",
          "--1", "1e", "e5"}},
        {ColumnType::Integer,
         "bigint",
         {"0", "-9223372036854775808", "9223372036854775807", "9223372036854775808", "1.5"}},
        {ColumnType::Date,
         "date",
         {"2000-01-01", "1999-12-31", "2024-02-29", "2023-02-29", "0001-01-01", "9999-12-31",
          "1900-03-01", "2026-13-01"}},
        {ColumnType::Timestamp,
         "timestamp",
         {"2000-01-01 00:00:00", "1969-07-20 20:17:40", "2026-11-03 14:05:09",
          "2026-11-03 24:00:01"}},
    };
    for (const Case& c : cases) {
        for (const std::string& value : c.values) {
            SCOPED_TRACE(value);
            bool serverReads = true;
            try {
                db.rows("SELECT '" + value + "'::" + c.sqlType);
            } catch (const std::runtime_error&) {
                serverReads = false;
            }
            const std::string message =
                failure(db.connInfo(), table("v"), {{"v", c.type}}, {value});
            EXPECT_EQ(message.empty(), serverReads) << message;
            if (serverReads) {
                EXPECT_THAT(
                    db.rows("SELECT v::text = '" + value + "'::" + c.sqlType + "::text FROM v"),
                    ElementsAre(row({"t"})));
            }
        }
    }
}

// A table whose columns have other types than the run's takes the records as
// text, which the server converts.
TEST_F(PostgresSinkTest, AppendsAsTextToColumnsOfOtherTypes) {
    db.exec("CREATE TABLE other (t varchar(40), n real, i integer, d timestamp)");
    const std::vector<Column> columns = {{"t", ColumnType::Text},
                                         {"n", ColumnType::Numeric},
                                         {"i", ColumnType::Integer},
                                         {"d", ColumnType::Date}};
    EXPECT_EQ(failure(db.connInfo(), table("other", true), columns,
                      {"tab\there\\ and\nline", "2.5", "42", "2026-11-03"}),
              "");
    EXPECT_THAT(db.rows("SELECT t, n::text, i::text, d::text FROM other"),
                ElementsAre(row({"tab\there\\ and\nline", "2.5", "42", "2026-11-03 00:00:00"})));
}

TEST_F(PostgresSinkTest, APasswordNeverShowsInAMessage) {
    const std::string host = std::string("host=") + std::getenv("PGHOST") +
                             " port=" + (std::getenv("PGPORT") ? std::getenv("PGPORT") : "5432");
    const std::string right = std::getenv("PGPASSWORD") ? std::getenv("PGPASSWORD") : "";
    struct Case {
        std::string connInfo;
        std::string password;
        import::TableOptions options;
    };
    const Case cases[] = {
        // refused at login
        {host + " password=WrongSecret42", "WrongSecret42", table("t")},
        {"postgresql://postgres:Wrong%2FSecret42@" + std::string(std::getenv("PGHOST")) + ":" +
             (std::getenv("PGPORT") ? std::getenv("PGPORT") : "5432") + "/postgres",
         "Wrong/Secret42", table("t")},
        // a text libpq cannot read
        {host + " password=WrongSecret42 junk", "WrongSecret42", table("t")},
        {"postgresql://postgres:Wrong%zzSecret42@localhost/", "Secret42", table("t")},
        // logged in, then the table does not fit
        {db.connInfo("password=" + right), right, table("t", true, "")},
    };
    db.exec("ALTER TABLE \"t\" ADD COLUMN \"Id\" INTEGER NOT NULL DEFAULT 0");
    db.exec("ALTER TABLE \"t\" ALTER COLUMN \"Id\" DROP DEFAULT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.table + " " + std::to_string(&c - cases));
        ASSERT_FALSE(c.password.empty());
        const std::string message = failure(c.connInfo, c.options);
        EXPECT_FALSE(message.empty());
        EXPECT_THAT(message, Not(HasSubstr(c.password)));
        try {
            EXPECT_THAT(PostgresSink(c.connInfo, c.options).description(),
                        Not(HasSubstr(c.password)));
        } catch (const AmError&) {
            // a text libpq cannot read has no description
        }
    }
}

TEST_F(PostgresSinkTest, LongNamesThatPostgresWouldCutAreRefused) {
    const std::string name(64, 'n');
    const std::string message = failure(db.connInfo(), table(name));
    EXPECT_THAT(message, HasSubstr("longer than the 63 bytes"));
}

TEST_F(PostgresSinkTest, WhereRunsWhereItCannotWrite) {
    db.exec("CREATE TABLE keep (k TEXT); INSERT INTO keep VALUES ('kept');"
            "CREATE SEQUENCE numbers;"
            "CREATE FUNCTION wipe() RETURNS bigint LANGUAGE sql AS "
            "'DELETE FROM keep RETURNING 1'");
    for (const char* where : {"wipe() = 1", "nextval('numbers') > 0"}) {
        SCOPED_TRACE(where);
        const std::string message = failure(db.connInfo(), table("t", false, where));
        EXPECT_THAT(message, HasSubstr("read-only transaction"));
        EXPECT_THAT(db.rows("SELECT k FROM keep"), ElementsAre(row({"kept"})));
        EXPECT_THAT(sales(), ElementsAre(row({"old", "1.5"})));
    }
}

TEST_F(PostgresSinkTest, AKilledServerProcessLeavesTheTableAsItWas) {
    PostgresSink sink(db.connInfo("application_name=ambrel_" + db.schema()), table("t"));
    beginLongRun(sink);
    db.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = "
            "'ambrel_" +
            db.schema() + "'");
    EXPECT_THROW(
        {
            for (int i = 0; i < 60000; ++i)
                sink.write(std::vector<std::string>{"late", "1"});
            sink.commit();
        },
        AmError);
    sink.rollback();
    EXPECT_THAT(sales(), ElementsAre(row({"old", "1.5"})));
}

TEST_F(PostgresSinkTest, AKilledClientLeavesTheTableAsItWas) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            PostgresSink sink(db.connInfo(), table("t"));
            beginLongRun(sink);
        } catch (...) {
            ::_exit(2);
        }
        (void)!::write(pipe[1], "r", 1);
        for (;;)
            ::pause();
    }
    char ready = 0;
    ASSERT_EQ(::read(pipe[0], &ready, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipe[0]);
    ::close(pipe[1]);
    EXPECT_THAT(sales(), ElementsAre(row({"old", "1.5"})));
}

} // namespace ambrel::testing
