/*
 * Tests previewRecords, which applies a model to lines already in memory and returns column names,
 * rows, the source line of each row, unmatched lines, warnings placed on cells, and an error text.
 * The first test checks that each ModelCase previews exactly what a real import through runOn
 * gives. Later tests check 0-based line numbering, where warnings from records, headers and
 * footers land, Windows-1252 turning into UTF-8, and what comes back for a model that cannot give
 * records or for no lines at all.
 */
#include "ImportFixture.h"

#include "import/PreviewRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace ambrel::testing {
namespace {

// getline drops each newline. A final newline adds no empty line, but a blank line in the middle
// stays as "", as in Orders.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const std::string Report = "Page 1\n"
                           "Region North  03/11/2026\n"
                           "INV 001 amount 12.50\n"
                           "  note alpha\n"
                           "INV 002 amount 7x\n"
                           "  note beta\n"
                           "TOTAL 19.50\n"
                           "Page 2\n"
                           "Region South  13/45/2026\n"
                           "INV 003 amount 1\n"
                           "  note gamma\n"
                           "TOTAL 1\n"
                           "INV 004 amount 2\n";

void reportModel(AmModel& m) {
    m.ImportType = "F";
    addMarker(m, 1, "INV ###", "R");
    addMarker(m, 2, "Region", "H");
    addMarker(m, 3, "TOTAL", "F");
    addField(m, {.name = "Inv", .start = 5, .length = 3});
    addField(m, {.name = "Amount", .typ = "N", .start = 16, .length = 6});
    addField(m, {.name = "Note", .line = 1, .start = 8, .length = 10});
    // In "Region North  03/11/2026", columns 8 to 12 give North, and column 15 onward gives the
    // date.
    addField(m, {.name = "Region", .section = 2, .start = 8, .length = 5});
    addField(m,
             {.name = "Day", .typ = "D", .format = "MDY", .section = 2, .start = 15, .length = 10});
    addField(m, {.name = "Total", .typ = "N", .section = 3, .start = 7, .length = 6});
    addField(m, {.name = "No", .typ = "V", .format = "RecordNo"});
    addField(m, {.name = "Line", .typ = "V", .format = "LineNo"});
}

// Comma-delimited with a double-quote qualifier. Fields are chosen by file field number, so the
// quoted second value of the order "2" reaches Price as 1;5.
void ordersModel(AmModel& m) {
    m.ImportType = "D";
    m.Delimiter_FR = ",";
    m.DelimTextQual_FR = "\"";
    addField(m, {.name = "Id", .fileFieldNo = 1});
    addField(m, {.name = "Price", .typ = "N", .fileFieldNo = 2});
    addField(m, {.name = "Day", .typ = "D", .format = "YMD", .fileFieldNo = 3});
    addField(m, {.name = "File", .typ = "V", .format = "FileName"});
}

const std::string Orders = "Id,Price,Day\n"
                           "1,2.50,2026-11-03\n"
                           "\n"
                           "2,\"1;5\",2026-13-40\n"
                           "3,abc,2026-01-02\n";

struct ModelCase {
    const char* name;
    std::function<void(AmModel&)> design;
    std::string source;
};

// The second case adds a repeat field and Before at line -1, which reads the line above each
// record.
const ModelCase Cases[] = {
    {"fixed report with headers and footers", reportModel, Report},
    {"fixed record marker only",
     [](AmModel& m) {
         m.ImportType = "F";
         addMarker(m, 1, "INV", "R");
         addField(m, {.name = "Inv", .start = 5, .length = 3, .repeat = true});
         addField(m, {.name = "Before", .line = -1, .start = 1, .length = 12});
     },
     Report},
    {"delimited with a header line", ordersModel, Orders},
};

// The preview makes the records an import of the same lines makes.
TEST(PreviewRun, GivesTheRecordsOfAnImport) {
    for (const ModelCase& c : Cases) {
        SCOPED_TRACE(c.name);
        AmModel model;
        c.design(model);
        // runOn names its file source.txt. The preview gets a different folder but the same file
        // name, so the FileName columns agree.
        const auto imported = runOn(model, c.source);
        const auto lines = linesOf(c.source);
        const import::RecordPreview preview =
            import::previewRecords(model, lines, "/elsewhere/source.txt");
        EXPECT_EQ(preview.error, "");
        ASSERT_EQ(preview.columns.size(), imported->sink.columns.size());
        for (std::size_t i = 0; i < preview.columns.size(); ++i)
            EXPECT_EQ(preview.columns[i], imported->sink.columns[i].name);
        EXPECT_EQ(preview.rows, imported->sink.rows);
        // Warnings are compared as counts: the preview's total against the import summary.
        EXPECT_EQ(preview.warnings, imported->summary.warnings);
        EXPECT_EQ(preview.unmatched.size(), imported->summary.unmatchedLines);
        EXPECT_EQ(preview.rowLines.size(), preview.rows.size());
    }
}

TEST(PreviewRun, EachRowKnowsTheLineThatMadeIt) {
    AmModel fixed;
    reportModel(fixed);
    EXPECT_EQ(import::previewRecords(fixed, linesOf(Report), "r.txt").rowLines,
              (std::vector<std::int64_t>{2, 4, 9, 12}));
    AmModel delimited;
    ordersModel(delimited);
    // The header line is no record and the blank line is skipped.
    EXPECT_EQ(import::previewRecords(delimited, linesOf(Orders), "o.csv").rowLines,
              (std::vector<std::int64_t>{1, 3, 4}));
}

TEST(PreviewRun, UnmatchedLinesCountFromZero) {
    AmModel fixed;
    reportModel(fixed);
    const auto preview = import::previewRecords(fixed, linesOf(Report), "r.txt");
    std::vector<std::int64_t> lines;
    for (const auto& u : preview.unmatched)
        lines.push_back(u.line);
    EXPECT_EQ(lines, (std::vector<std::int64_t>{0, 3, 5, 7, 10}));
    EXPECT_EQ(preview.unmatched.front().text, "Page 1");
}

// Formats each cell warning as row:column "text" message. The row is a 0-based index into rows,
// and the column is an index into columns.
std::vector<std::string> placed(const import::RecordPreview& preview) {
    std::vector<std::string> cells;
    for (const auto& w : preview.cellWarnings)
        cells.push_back(std::to_string(w.row) + ":" + preview.columns[w.column] + " \"" + w.text +
                        "\" " + w.message);
    return cells;
}

// A warning lands on the cells whose value came from its line: a record's own
// field on its row, a header's on every record under it, a footer's on every
// record it closes.
TEST(PreviewRun, WarningsLandOnTheCellsTheyConcern) {
    AmModel fixed;
    reportModel(fixed);
    const auto report = import::previewRecords(fixed, linesOf(Report), "r.txt");
    EXPECT_EQ(placed(report), (std::vector<std::string>{
                                  "1:Amount \"7x\" the value is not a number",
                                  "2:Day \"13/45/2026\" the value is not a date of the format MDY",
                                  "3:Day \"13/45/2026\" the value is not a date of the format MDY",
                              }));
    // Three cells but two warnings: the bad date is one warning on the header line, spread over
    // both records under that header.
    EXPECT_EQ(report.warnings, 2u);

    AmModel delimited;
    ordersModel(delimited);
    const auto orders = import::previewRecords(delimited, linesOf(Orders), "o.csv");
    EXPECT_EQ(placed(orders), (std::vector<std::string>{
                                  "1:Price \"1;5\" the value is not a number",
                                  "1:Day \"2026-13-40\" the value is not a date of the format YMD",
                                  "2:Price \"abc\" the value is not a number",
                              }));

    // A footer value that does not convert marks every record it closes.
    AmModel footer;
    reportModel(footer);
    // Both records are closed by "TOTAL x9", where column 7 gives x9.
    const auto badTotal = import::previewRecords(
        footer, linesOf("INV 001 amount 1\nINV 002 amount 2\nTOTAL x9\n"), "f.txt");
    EXPECT_EQ(placed(badTotal), (std::vector<std::string>{
                                    "0:Total \"x9\" the value is not a number",
                                    "1:Total \"x9\" the value is not a number",
                                }));
}

// Field names and texts are Windows-1252 in the model and UTF-8 in the preview.
TEST(PreviewRun, NamesAndTextsBecomeUtf8AndWarningsStillFindTheirField) {
    AmModel model;
    model.ImportType = "D";
    model.Delimiter_FR = ";";
    addField(model, {.name = "Caf\xE9", .fileFieldNo = 1});
    addField(model, {.name = "Pr\xE9is", .typ = "N", .fileFieldNo = 2});
    // The number cell fails to convert, so it is left empty. Its warning still finds the column
    // under the UTF-8 form of the name.
    const auto preview =
        import::previewRecords(model, std::vector<std::string>{"cr\xE8me;2\xBD"}, "m.csv");
    EXPECT_EQ(preview.columns, (std::vector<std::string>{"Caf\u00e9", "Pr\u00e9is"}));
    EXPECT_EQ(preview.rows, (std::vector<std::vector<std::string>>{{"cr\u00e8me", ""}}));
    EXPECT_EQ(placed(preview),
              std::vector<std::string>{"0:Pr\u00e9is \"2\u00bd\" the value is not a number"});
}

// Unlike ImportRun, which throws, the preview returns the reason in error and gives no columns or
// rows.
TEST(PreviewRun, AModelThatGivesNoRecordsSaysWhy) {
    const struct {
        const char* name;
        std::function<void(AmModel&)> design;
        const char* error;
    } cases[] = {
        {"no fields", [](AmModel& m) { m.ImportType = "F"; }, "The model has no fields."},
        {"no record marker",
         [](AmModel& m) {
             m.ImportType = "F";
             addMarker(m, 1, "X", "H");
             addField(m, {.name = "A"});
         },
         "The fixed model has no record marker, so it gives no records."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AmModel model;
        c.design(model);
        const auto preview = import::previewRecords(model, linesOf(Report), "r.txt");
        EXPECT_EQ(preview.error, c.error);
        EXPECT_TRUE(preview.rows.empty());
        EXPECT_TRUE(preview.columns.empty());
    }
}

TEST(PreviewRun, NoLinesGiveNoRecords) {
    AmModel fixed;
    reportModel(fixed);
    // No lines and an empty file name are not an error.
    const auto preview = import::previewRecords(fixed, {}, "");
    EXPECT_TRUE(preview.rows.empty());
    EXPECT_EQ(preview.error, "");
}

} // namespace
} // namespace ambrel::testing
