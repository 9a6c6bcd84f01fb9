/*
 * Runs the tool's import command with a temporary folder as working folder, after copying two
 * sample reports and their models into it, and checks what lands on stdout, on stderr and in
 * files. Records go out as CSV with CRLF line ends or as JSON lines, while a summary, warnings and
 * error messages go to stderr. The model's log file, an unmatched-lines file and an output file
 * appear beside the samples. Failing runs must leave stdout empty and existing outputs untouched.
 */
#include "tests/support/ShellCommand.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using ambrel::testing::readBytes;
using ambrel::testing::TempFolder;
using ambrel::testing::ToolRun;
namespace fs = std::filesystem;

namespace {

// Counts newline characters, so a last line without one is not counted.
int lineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

// A copy of the bundled sales report and its model in a fresh folder, so the
// model's own log file lands there too.
class ImportCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("AMBREL_TEST_DATA");
        ASSERT_NE(data, nullptr);
        // The samples folder sits two levels above the test data: for /x/tests/data it is
        // /x/samples.
        const fs::path samples = fs::path(data).parent_path().parent_path() / "samples";
        for (const char* name :
             {"sales-report.amm", "sales-report.txt", "legacy-orders.amm", "legacy-orders.txt"})
            fs::copy_file(samples / name, dir.path() / name);
    }

    ToolRun run(const std::string& arguments) const {
        return ambrel::testing::runInFolder(AMBREL_MODEL_TOOL, dir.path(), "import " + arguments,
                                            dir.file("err.txt"));
    }

    TempFolder dir;
};

TEST_F(ImportCliTest, WritesCsvWithASummaryAndTheModelsLog) {
    const ToolRun r = run("sales-report.amm --format csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find("\r\n")),
              "Page,Printed,Customer No,Customer Name,Region,Invoice Date,Invoice,Item,Qty,"
              "Unit Price,Amount,Source Line");
    // A record line with the page number first and the source line number, 7, last.
    EXPECT_NE(r.out.find("\r\n1,2026-12-01,C1001,Harbour Hardware Ltd,North,2026-11-02,"
                         "INV-20403,Tape measure 5m,4,8.99,35.96,7\r\n"),
              std::string::npos);
    // Of the 165 lines, 102 made records and 46 matched nothing.
    EXPECT_NE(r.err.find("files 1, lines 165, records 102, unmatched lines 46, warnings 0"),
              std::string::npos)
        << r.err;
    EXPECT_NE(readBytes(dir.file("sales-report.log")).find("records 102"), std::string::npos);
}

TEST_F(ImportCliTest, JsonLinesLimitAndJobs) {
    const ToolRun jsonl = run("legacy-orders.amm --format jsonl --limit 2");
    ASSERT_EQ(jsonl.status, 0) << jsonl.err;
    // Limit 2 keeps the first two records; numbers are unquoted and the total keeps its two
    // decimals.
    EXPECT_EQ(jsonl.out, "{\"Order No\":10231,\"Customer\":\"Harbour Hardware Ltd\",\"Order "
                         "Date\":\"1998-11-03\",\"Total\":412.50}\n"
                         "{\"Order No\":10232,\"Customer\":\"Millbrook Garden Centre\",\"Order "
                         "Date\":\"1998-11-03\",\"Total\":89.90}\n");
    const ToolRun one =
        run("sales-report.amm sales-report.txt sales-report.txt --jobs 1 --format csv");
    const ToolRun two =
        run("sales-report.amm sales-report.txt sales-report.txt --jobs 2 --format csv");
    ASSERT_EQ(two.status, 0) << two.err;
    // Two jobs must give the same bytes as one, so the records keep the order of the sources.
    EXPECT_EQ(two.out, one.out);
    // One header, then 102 records for each of the two copies of the source: 205 lines.
    EXPECT_EQ(lineCount(one.out), 1 + 2 * 102);
}

TEST_F(ImportCliTest, OutputFileAppearsOnlyAfterASuccessfulRun) {
    ASSERT_EQ(run("sales-report.amm --output records.csv").status, 0);
    const std::string written = readBytes(dir.file("records.csv"));
    // The header and 102 records.
    EXPECT_EQ(lineCount(written), 103);
    const ToolRun failed = run("sales-report.amm missing.txt --output records.csv");
    EXPECT_EQ(failed.status, 1);
    // The failed run leaves the earlier file unchanged byte for byte, and a new name is not
    // created at all.
    EXPECT_EQ(readBytes(dir.file("records.csv")), written);
    const ToolRun fresh = run("sales-report.amm missing.txt --output fresh.csv");
    EXPECT_EQ(fresh.status, 1);
    EXPECT_FALSE(fs::exists(dir.path() / "fresh.csv"));
}

TEST_F(ImportCliTest, UnmatchedLinesAndWarnings) {
    dir.write("odd.txt", "Customer: C1001 Harbour\r\n"
                         "xx/11/2026 INV-20403 Tape measure 5m\r\n"
                         "31/02/2026 INV-20404 Bad date                     1        8.99      "
                         "35.96\r\n");
    const ToolRun r =
        run("sales-report.amm odd.txt --unmatched odd.unmatched --log odd.log --format csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(dir.file("odd.unmatched")),
              dir.file("odd.txt") + ":2: xx/11/2026 INV-20403 Tape measure 5m\n");
    EXPECT_NE(r.err.find("warning: " + dir.file("odd.txt") +
                         ":3: field 'Invoice Date': the value is not a date of the format: "
                         "\"31/02/2026\""),
              std::string::npos)
        << r.err;
    EXPECT_NE(readBytes(dir.file("odd.log")).find("Invoice Date"), std::string::npos);
}

TEST_F(ImportCliTest, AtMostTwentyWarningsOnStderr) {
    std::string source;
    for (int i = 0; i < 25; ++i)
        source +=
            "99/99/2026 INV-00001 Item                             1        1.00       1.00\n";
    dir.write("bad.txt", source);
    const ToolRun r = run("sales-report.amm bad.txt --format csv");
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t shown = 0;
    // Each search starts one past the last hit, so each warning is counted once.
    for (std::size_t at = r.err.find("warning: "); at != std::string::npos;
         at = r.err.find("warning: ", at + 1))
        ++shown;
    EXPECT_EQ(shown, 20u);
    // 25 bad dates: 20 warnings are shown, and a note covers the other 5.
    EXPECT_NE(r.err.find("and 5 more warnings"), std::string::npos) << r.err;
}

TEST_F(ImportCliTest, BadInputGivesOneClearMessage) {
    dir.write("notes.txt", "just text\n");
    dir.write("binary.txt", std::string("ab\0cd", 5));
    fs::create_directory(dir.path() / "folder");
    struct Case {
        const char* arguments;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"missing.amm", 1, "Model file 'missing.amm' not found."},
        {"folder", 1, "is a folder"},
        {"notes.txt", 1, "is not an Ambrel model"},
        {"sales-report.amm binary.txt", 1, "is not a text file"},
        {"sales-report.amm folder", 1, "is a folder"},
        {"sales-report.amm --format xml", 2, "xml"},
        {"sales-report.amm --jobs 0", 2, "jobs"},
        {"sales-report.amm --header maybe", 2, "maybe"},
        {"", 2, "MODEL"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.arguments;
        // Failures other than usage errors must be exactly one line on stderr.
        if (c.status == 1) {
            EXPECT_EQ(lineCount(r.err), 1) << c.arguments << ": " << r.err;
        }
    }
}

} // namespace
