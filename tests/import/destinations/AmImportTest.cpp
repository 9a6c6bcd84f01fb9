// A host running imports through the public class.
#include "SqliteBackend.h"

#include <ambrel/AmImport.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace ambrel::testing {

namespace {

class AmImportTest : public ::testing::Test {
protected:
    // Copies the sample model and its text source from the samples folder, two levels above the
    // path in AMBREL_TEST_DATA, into the backend's folder, so runs use the copies rather than the
    // samples.
    void SetUp() override {
        const fs::path samples =
            fs::path(std::getenv("AMBREL_TEST_DATA")).parent_path().parent_path() / "samples";
        for (const char* name : {"sales-report.amm", "sales-report.txt"})
            fs::copy_file(samples / name, db.folder().path() / name);
        model = db.folder().file("sales-report.amm");
    }

    SqliteBackend db;
    std::string model;
};

TEST_F(AmImportTest, RunsTheModelIntoItsDatabaseAgainAndAgain) {
    AmImport import(model);
    const ImportResult first = import.Run();
    EXPECT_EQ(first.Records, 102u);
    EXPECT_EQ(first.RowsWritten, 102);
    EXPECT_THAT(first.Destination, HasSubstr("sales.sqlite\", table \"SalesByCustomer\""));
    ASSERT_EQ(first.Notes.size(), 1u);
    EXPECT_THAT(first.Notes[0], HasSubstr("/sales.sqlite\""));
    ASSERT_EQ(first.CreateStatements.size(), 1u);

    import.Append = true;
    // Appending to the table the first run created adds the same 102 rows and creates nothing new.
    const ImportResult second = import.Run();
    EXPECT_TRUE(second.CreateStatements.empty());
    EXPECT_EQ(second.RowsWritten, 102);

    import.DatabaseFile = db.file();
    import.Table = "copy";
    import.DryRun = true;
    // A dry run against another database file still counts every row but never creates that file.
    EXPECT_EQ(import.Run().RowsWritten, 102);
    EXPECT_FALSE(fs::exists(db.file()));
    import.DryRun = false;
    import.Run();
    EXPECT_THAT(db.rows("SELECT count(*) FROM copy"), ElementsAre(row({"102"})));
}

TEST_F(AmImportTest, FailuresAreErrorsAndWriteNothing) {
    AmImport import(model);
    import.DatabaseFile = db.file();
    import.ShardIndex = 1;
    import.ShardCount = 2;
    EXPECT_THROW(import.Run(), AmError); // a share that would replace the table
    import.SourceFiles = {db.folder().file("missing.txt")};
    import.ShardCount = 1;
    // A missing source must fail as an import failure that names the file. After both failed runs
    // the database file must still not exist.
    try {
        import.Run();
        ADD_FAILURE() << "a missing source was accepted";
    } catch (const AmError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::ImportFailed);
        EXPECT_THAT(e.what(), HasSubstr("missing.txt"));
    }
    EXPECT_FALSE(fs::exists(db.file()));
    // A model file that does not exist fails at construction.
    EXPECT_THROW(AmImport(db.folder().file("nothing.amm")), AmError);
}

} // namespace

} // namespace ambrel::testing
