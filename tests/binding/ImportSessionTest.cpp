// One import of a designer's model through the public session and through
// the C interface: records one by one, a run into SQLite, cancellation.
#include <ambrel/Ambrel.h>
#include <ambrel/ImportSession.h>
#include <ambrel/ambrel.h>

#include "model/AmModel.h"
#include "model/AmModelField.h"
#include "tests/support/SqliteRows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace ambrel {
namespace {

using Records = std::vector<std::vector<std::string>>;

// A delimited model of a name and a date over a source in a scratch folder,
// loading into the table Orders of an SQLite file there.
class ImportSessionTest : public ::testing::Test {
protected:
    // The three source lines give one good record, one with an impossible date, and one with an
    // empty date.
    void SetUp() override {
        AmModel& model = designer.model();
        model.ImportType = "D";
        model.Delimiter_FR = ",";
        model.DestTable = "Orders";
        model.DestDBFile = database;
        model.LogFile = folder.file("orders.log");
        addField("Name", "T", "Trim", 1);
        addField("Ordered", "D", "YMD", 2);
        useSource("a,2026-01-02\nb,2026-02-31\nc,\n");
    }
    // Adds a field read from the given delimited column, counted from 1 (Name is 1, Ordered is 2),
    // with the given type and format codes.
    void addField(const char* name, const char* typ, const char* format, std::int16_t position) {
        AmModelField field;
        field.Name = name;
        field.Typ = typ;
        field.Format = format;
        field.FileDelimFieldNo = position;
        designer.model().AddField(field);
    }
    // Writes orders.txt in the scratch folder and points the model's source at it; a second call
    // replaces the file.
    void useSource(const std::string& lines) {
        designer.model().SourceFile = folder.write("orders.txt", lines);
    }
    // readRecord refills the same vector each time, so each record is copied before the next read.
    Records readAll(ImportSession& session) {
        Records records;
        std::vector<std::string> values;
        while (session.readRecord(values))
            records.push_back(values);
        return records;
    }

    testing::TempFolder folder;
    // Declared after folder, so the folder exists when this member is initialised.
    std::string database = folder.file("orders.sqlite");
    Ambrel designer;
};

TEST_F(ImportSessionTest, ReadsRecordsAndPlacesEachWarningOnTheValueItEmptied) {
    ImportSession session(designer);
    EXPECT_EQ(session.columns(), (std::vector<std::string>{"Name", "Ordered"}));
    EXPECT_EQ(readAll(session), (Records{{"a", "2026-01-02"}, {"b", ""}, {"c", ""}}));

    const std::vector<ImportWarning> warnings = session.warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, 2);
    EXPECT_EQ(warnings[0].field, "Ordered");
    EXPECT_EQ(warnings[0].text, "2026-02-31");
    EXPECT_EQ(warnings[0].record, 2u);
    EXPECT_EQ(warnings[0].column, 1);
    EXPECT_EQ(testing::sqliteTableRows(database, "Orders"), -1) << "reading writes nothing";
}

// All three records become rows, the bad date included, and the last progress report must cover
// every byte of the source.
TEST_F(ImportSessionTest, RunsIntoTheModelsDatabaseAndLogsTheSummary) {
    std::vector<ImportProgress> progress;
    const ImportSummary summary = ImportSession(designer).runToDestination(
        [&](const ImportProgress& p) { progress.push_back(p); });
    EXPECT_EQ(summary.records, 3u);
    EXPECT_EQ(summary.rowsWritten, 3);
    EXPECT_EQ(summary.warnings, 1u);
    EXPECT_EQ(testing::sqliteTableRows(database, "Orders"), 3);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().bytesDone, progress.back().bytesTotal);
    // The summary names the model's log file, which holds the warning's field and the totals.
    EXPECT_EQ(summary.logFile, folder.file("orders.log"));
    const std::string log = testing::readBytes(summary.logFile);
    EXPECT_NE(log.find("field 'Ordered'"), std::string::npos) << log;
    EXPECT_NE(log.find("records 3, rows written 3"), std::string::npos) << log;
}

// The first run creates Orders with 3 rows. The second appends 200000 lines and cancels from its
// first progress call, so the run throws and every appended row must be gone, leaving the count at
// 3.
TEST_F(ImportSessionTest, ACancelledRunLeavesTheTableAsItWas) {
    ImportSession(designer).runToDestination();
    std::string many;
    // Enough lines that the run is still going when cancel is called at the first report.
    for (int i = 0; i < 200000; ++i)
        many += "name,2026-03-04\n";
    useSource(many);

    ImportSessionOptions appending;
    appending.append = true;
    ImportSession session(designer, appending);
    int calls = 0;
    EXPECT_THROW(session.runToDestination([&](const ImportProgress&) {
        if (++calls == 1)
            session.cancel();
    }),
                 AmError);
    EXPECT_EQ(testing::sqliteTableRows(database, "Orders"), 3);
}

// After one record has been read, the session refuses to run to the database. Leaving the scope
// with reading half done must end the session without creating the table.
TEST_F(ImportSessionTest, ASessionRunsOnceAndStopsWhenLeftWhileReading) {
    {
        ImportSession session(designer);
        std::vector<std::string> values;
        ASSERT_TRUE(session.readRecord(values));
        EXPECT_THROW(session.runToDestination(), AmError);
    } // closing in the middle must neither hang nor write
    EXPECT_EQ(testing::sqliteTableRows(database, "Orders"), -1);
}

// The constructor checks the source, so a missing file throws before any record is read.
TEST_F(ImportSessionTest, ABadModelOrSourceFailsBeforeAnythingRuns) {
    designer.model().SourceFile = folder.file("missing.txt");
    EXPECT_THROW(ImportSession{designer}, AmError);
}

// Copies the run's last error message into a 200-byte buffer; the outputs it does not need are
// passed as null.
std::string lastError(const ambrel_import* run) {
    char message[200] = "";
    ambrel_import_last_error(run, nullptr, message, sizeof message, nullptr);
    return message;
}

// The C interface on the sample report: open, read, cancel, close; failures
// as status codes with their messages.
TEST(ImportCInterfaceTest, ReadsTheSampleReportAsUtf8Arrays) {
    ambrel_designer* d = ambrel_create();
    ASSERT_NE(d, nullptr);
    ambrel_import* run = nullptr;
    // A fresh designer's model has no fields.
    EXPECT_EQ(ambrel_import_open(d, nullptr, &run), AMBREL_FAILED);
    // A failed open leaves the output handle null.
    EXPECT_EQ(run, nullptr);
    long number = 0;
    char message[200] = "";
    ambrel_last_error(d, &number, message, sizeof message, nullptr);
    EXPECT_NE(number, 0);
    EXPECT_STRNE(message, "");
    // A null pointer paired with a count of 1 is rejected as an invalid argument, a status apart
    // from the failed open above.
    const ambrel_import_options noNames{nullptr, 1, nullptr, nullptr, nullptr, 0};
    EXPECT_EQ(ambrel_import_open(d, &noNames, &run), AMBREL_INVALID_ARGUMENT);

    // The path is joined to AMBREL_SAMPLES_DIR at compile time.
    const ambrel_variant model = ambrel_variant_text(AMBREL_SAMPLES_DIR "/sales-report.amm");
    std::int16_t loaded = 0;
    // Success needs both the OK status and a nonzero loaded flag.
    ASSERT_EQ(ambrel_LoadModel(d, &model, &loaded), AMBREL_OK);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(ambrel_import_open(d, nullptr, &run), AMBREL_OK);
    std::size_t columns = 0;
    ambrel_import_column_count(run, &columns);
    const char* name = nullptr;
    std::size_t length = 0;
    // Index 3 is the fourth column, counted from 0; the name comes back as a pointer and a byte
    // length.
    ASSERT_EQ(ambrel_import_column_name(run, 3, &name, &length), AMBREL_OK);
    EXPECT_EQ(std::string(name, length), "Customer Name");

    const char* const* values = nullptr;
    const std::size_t* lengths = nullptr;
    std::size_t count = 0;
    // A record comes back as parallel arrays of value pointers and byte lengths, count entries
    // long.
    ASSERT_EQ(ambrel_import_next(run, &values, &lengths, &count), AMBREL_OK) << lastError(run);
    ASSERT_EQ(count, columns);
    EXPECT_EQ(std::string(values[3], lengths[3]), "Harbour Hardware Ltd");
    ambrel_import_summary summary{};
    // Running to the database after reading has begun fails, like the C++ session's run after
    // readRecord.
    EXPECT_EQ(ambrel_import_run(run, nullptr, nullptr, &summary), AMBREL_FAILED);
    EXPECT_NE(lastError(run), "");

    // Starts at 1 for the record already read; the loop ends when ambrel_import_next gives
    // AMBREL_END.
    int records = 1;
    ambrel_status status;
    while ((status = ambrel_import_next(run, &values, &lengths, &count)) == AMBREL_OK)
        ++records;
    EXPECT_EQ(status, AMBREL_END);
    EXPECT_GT(records, 20);
    ambrel_import_close(run);

    // Cancelled while reading: the next read fails and says so.
    ASSERT_EQ(ambrel_import_open(d, nullptr, &run), AMBREL_OK);
    ASSERT_EQ(ambrel_import_next(run, &values, &lengths, &count), AMBREL_OK);
    ambrel_import_cancel(run);
    EXPECT_EQ(ambrel_import_next(run, &values, &lengths, &count), AMBREL_FAILED);
    EXPECT_EQ(lastError(run), "The import was cancelled.");
    ambrel_import_close(run);
    ambrel_destroy(d);
}

} // namespace
} // namespace ambrel
