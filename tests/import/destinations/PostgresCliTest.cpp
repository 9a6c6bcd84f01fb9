// The import command writing into PostgreSQL: shares of one load from
// several processes at once, and a password kept out of everything it prints.
#include "PostgresBackend.h"

#include "tests/support/ShellCommand.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

namespace ambrel::testing {

namespace {

class PostgresCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!db.available()) {
            if (PostgresBackend::required())
                FAIL() << "no PostgreSQL server: " << db.connectError();
            GTEST_SKIP() << "no PostgreSQL server here; the test command runs these under "
                            "pg_virtualenv";
        }
        const fs::path samples =
            fs::path(std::getenv("AMBREL_TEST_DATA")).parent_path().parent_path() / "samples";
        for (const char* name : {"sales-report.amm", "sales-report.txt"})
            fs::copy_file(samples / name, dir.path() / name);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            fs::copy_file(samples / "sales-report.txt", dir.path() / name);
    }

    // The import command with its arguments; stdout and stderr together.
    std::string import(const std::string& arguments) const {
        return "cd " + shellQuoted(dir.path().string()) + " && '" AMBREL_MODEL_TOOL "' import " +
               arguments + " 2>&1";
    }

    PostgresBackend db;
    TempFolder dir;
};

TEST_F(PostgresCliTest, SharesLoadedAtOnceFillOneTable) {
    const std::string common = "sales-report.amm a.txt b.txt c.txt d.txt --append --pg " +
                               shellQuoted(db.connInfo()) + " --shard ";
    const CommandResult both = runShellCommand('(' + import(common + "1/2") + ") & (" +
                                               import(common + "2/2") + "); wait");
    EXPECT_THAT(both.out, HasSubstr("wrote 204 rows into PostgreSQL database"));
    EXPECT_THAT(db.rows("SELECT count(*) FROM \"SalesByCustomer\""), ElementsAre(row({"408"})));
}

TEST_F(PostgresCliTest, APasswordNeverShowsInTheOutput) {
    const char* password = std::getenv("PGPASSWORD");
    ASSERT_NE(password, nullptr);
    const std::string connInfo = db.connInfo(std::string("password=") + password);
    for (const std::string& options :
         {std::string("--table t"), std::string("--table t --dry-run"),
          std::string("--table t --append --shard 1/1"), std::string("--table \"\"")}) {
        SCOPED_TRACE(options);
        const CommandResult r = runShellCommand(
            import("sales-report.amm --pg " + shellQuoted(connInfo) + " " + options));
        EXPECT_THAT(r.out, Not(HasSubstr(password)));
        EXPECT_THAT(r.out, HasSubstr("PostgreSQL"));
    }
    const CommandResult wrong = runShellCommand(
        import("sales-report.amm --pg " + shellQuoted(db.connInfo("password=NotThe1Password"))));
    EXPECT_EQ(wrong.status, 1);
    EXPECT_THAT(wrong.out, HasSubstr("password authentication failed"));
    EXPECT_THAT(wrong.out, Not(HasSubstr("NotThe1Password")));
}

} // namespace

} // namespace ambrel::testing
