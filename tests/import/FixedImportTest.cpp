/*
 * Runs fixed-width report imports through the ImportFixture helpers and checks the rows, warnings,
 * unmatched lines and counts they produce. Markers recognise lines and give them a role: R for
 * record, H for header and F for footer, as the cases show. Fields cut text at 1-based columns
 * from the matched line or from a line at an offset to it. Header values carry into later records,
 * footer values go back to the records waiting for them, and variable fields report line numbers,
 * record numbers and file names.
 */
#include "ImportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ambrel::testing {
namespace {

// The rows of a run, each as its values joined by "|".
std::vector<std::string> joinedRows(const RunResult& result) {
    std::vector<std::string> rows;
    for (const auto& row : result.sink.rows) {
        std::string joined;
        for (std::size_t c = 0; c < row.size(); ++c)
            joined += (c ? "|" : "") + row[c];
        rows.push_back(joined);
    }
    return rows;
}

// A fixed model without fields or markers yet.
std::unique_ptr<AmModel> fixedModel() {
    auto model = std::make_unique<AmModel>();
    model->ImportType = "F";
    return model;
}

// One marker and field design, and the rows it must produce from source.
struct ReportCase {
    const char* name;
    std::function<void(AmModel&)> design;
    std::string source;
    std::vector<std::string> rows;
};

const std::string Report = "Page 1\n"
                           "Region North\n"
                           "INV 001 amount 12.50\n"
                           "  note alpha\n"
                           "INV 002 amount 7\n"
                           "  note beta\n"
                           "TOTAL 19.50\n"
                           "Page 2\n"
                           "Region South\n"
                           "INV 003 amount 1\n"
                           "  note gamma\n"
                           "TOTAL 1\n"
                           "INV 004 amount 2\n";

TEST(FixedImport, MarkersOfEachRoleWithOffsets) {
    const ReportCase cases[] = {
        {"record fields on the matched line",
         [](AmModel& m) {
             addMarker(m, 1, "INV ###", "R");
             // Columns are 1-based. On INV 001 amount 12.50, columns 5 to 7 hold 001, and start 16
             // with length 6 reaches one column past the line end and yields 12.50.
             addField(m, {.name = "Inv", .start = 5, .length = 3});
             addField(m, {.name = "Amount", .typ = "N", .start = 16, .length = 6});
         },
         Report,
         {"001|12.50", "002|7", "003|1", "004|2"}},
        {"positive offset looks ahead, also past the file's end",
         [](AmModel& m) {
             addMarker(m, 1, "INV ###", "R");
             addField(m, {.name = "Inv", .start = 5, .length = 3});
             // Offset 1 reads the note line below. INV 004 is the last line, so its Note is empty.
             addField(m, {.name = "Note", .line = 1, .start = 8, .length = 10});
         },
         Report,
         {"001|alpha", "002|beta", "003|gamma", "004|"}},
        {"negative offset looks back, also before the file's start",
         [](AmModel& m) {
             addMarker(m, 1, "  note", "R");
             addField(m, {.name = "Inv", .line = -1, .start = 5, .length = 3});
             addField(m, {.name = "Before", .line = -4, .start = 1, .length = 6});
         },
         Report,
         {"001|", "002|Region", "003|TOTAL"}},
        {"header values carry until the header matches again",
         [](AmModel& m) {
             addMarker(m, 1, "Page #", "H");
             addMarker(m, 2, "INV ###", "R");
             addField(m, {.name = "Page", .typ = "N", .section = 1, .start = 6, .length = 3});
             // Page reads 1 from Page 1, and Region reads the line below the header.
             addField(m, {.name = "Region", .section = 1, .line = 1, .start = 8, .length = 5});
             addField(m, {.name = "Inv", .section = 2, .start = 5, .length = 3});
         },
         Report,
         {"1|North|001", "1|North|002", "2|South|003", "2|South|004"}},
        {"footer values go to the records since its last match; after the last footer empty",
         [](AmModel& m) {
             addMarker(m, 1, "INV ###", "R");
             addMarker(m, 2, "TOTAL", "F");
             addField(m, {.name = "Inv", .section = 1, .start = 5, .length = 3});
             addField(m, {.name = "Total", .typ = "N", .section = 2, .start = 7, .length = 6});
             addField(m, {.name = "Last", .section = 2, .line = -2, .start = 5, .length = 3});
         },
         Report,
         {"001|19.50|002", "002|19.50|002", "003|1|003", "004||"}},
        {"the first marker that matches gives a line its role",
         [](AmModel& m) {
             // Listed first, this header marker claims INV 002 before the record marker can. The
             // first invoice has no header value yet, and 002 is carried into the two later
             // records.
             addMarker(m, 1, "INV 002", "H");
             addMarker(m, 2, "INV ###", "R");
             addField(m, {.name = "Held", .section = 1, .start = 5, .length = 3});
             addField(m, {.name = "Inv", .section = 2, .start = 5, .length = 3});
         },
         Report,
         {"|001", "002|003", "002|004"}},
        {"several record markers leave each other's fields empty",
         [](AmModel& m) {
             addMarker(m, 1, "INV ###", "R");
             // A TOTAL line makes a record of its own with the invoice field empty, and invoice
             // records leave Total empty.
             addMarker(m, 2, "TOTAL", "R");
             addField(m, {.name = "Inv", .section = 1, .start = 5, .length = 3});
             addField(m, {.name = "Total", .section = 2, .start = 7, .length = 6});
         },
         Report,
         {"001|", "002|", "|19.50", "003|", "|1", "004|"}},
        {"variable fields: line numbers of their sections and the record number",
         [](AmModel& m) {
             addMarker(m, 1, "Page #", "H");
             addMarker(m, 2, "INV ###", "R");
             addMarker(m, 3, "TOTAL", "F");
             // LineNo reports the line where the field's section matched: the page header lines,
             // each invoice line, and the following total, which is empty for INV 004.
             addField(m, {.name = "PageLine", .typ = "V", .format = "LineNo", .section = 1});
             addField(m, {.name = "Line", .typ = "V", .format = "LineNo", .section = 2});
             addField(m, {.name = "TotalLine", .typ = "V", .format = "LineNo", .section = 3});
             addField(m, {.name = "No", .typ = "V", .format = "RecordNo", .section = 2});
             addField(m, {.name = "File", .typ = "V", .format = "FileName", .section = 2});
         },
         Report,
         {"1|3|7|1|source.txt", "1|5|7|2|source.txt", "8|10|12|3|source.txt",
          "8|13||4|source.txt"}},
        {"text past the line's end gives what is there",
         [](AmModel& m) {
             addMarker(m, 1, "INV ###", "R");
             // The line ends at column 20, so columns 19 onward give 50, and a start of 300 gives
             // empty. The short second line gives empty for both fields.
             addField(m, {.name = "Tail", .format = "Raw", .start = 19, .length = 10});
             addField(m, {.name = "Far", .start = 300, .length = 5});
         },
         "INV 001 amount 12.50\nINV 002\n",
         {"50|", "|"}},
        {"subfields from the left and from the right",
         [](AmModel& m) {
             addMarker(m, 1, "ROW", "R");
             // Subfield numbers count from the left when positive and from the right when
             // negative, so on a/b c/d, 1 gives a and -1 gives d.
             addField(
                 m,
                 {.name = "First", .start = 5, .length = 40, .subfieldNo = 1, .subDelimiter = "/"});
             addField(
                 m,
                 {.name = "Last", .start = 5, .length = 40, .subfieldNo = -1, .subDelimiter = "/"});
             // With the ' qualifier, 'x y' stays one space-separated subfield, so the second is z.
             // When the delimiter is absent, as with / in 'x y' z, the whole text is both subfield
             // 1 and -1.
             addField(m, {.name = "Second",
                          .start = 5,
                          .length = 40,
                          .subfieldNo = 2,
                          .subDelimiter = "{SPACE}",
                          .subQualifier = "'"});
             // Asking for a subfield beyond those present gives empty.
             addField(m, {.name = "Missing",
                          .start = 5,
                          .length = 40,
                          .subfieldNo = -9,
                          .subDelimiter = "/"});
         },
         "ROW a/b c/d\nROW 'x y' z\nROW\n",
         {"a|d|c/d|", "'x y' z|'x y' z|z|", "|||"}},
    };
    for (const ReportCase& c : cases) {
        auto model = fixedModel();
        c.design(*model);
        const auto result = runOn(*model, c.source);
        EXPECT_EQ(joinedRows(*result), c.rows) << c.name;
        // Each run must also reach commit, whatever rows it produced.
        EXPECT_TRUE(result->sink.committed) << c.name;
    }
}

TEST(FixedImport, UnmatchedLinesAreCountedAndListed) {
    auto model = fixedModel();
    addMarker(*model, 1, "INV ###", "R");
    addMarker(*model, 2, "Page #", "H");
    addField(*model, {.name = "Inv", .start = 5, .length = 3});
    // Page 1 matches the header marker, so only noise and the empty line are unmatched. Their line
    // numbers are 1-based.
    const auto result = runOn(*model, "Page 1\nINV 001\nnoise\n\nINV 002\n");
    EXPECT_EQ(result->summary.unmatchedLines, 2u);
    ASSERT_EQ(result->unmatched.size(), 2u);
    EXPECT_EQ(result->unmatched[0].line, 3);
    EXPECT_EQ(result->unmatched[0].text, "noise");
    EXPECT_EQ(result->unmatched[1].line, 4);
    EXPECT_EQ(result->unmatched[1].text, "");
    // Each unmatched entry names the file it came from.
    EXPECT_NE(result->unmatched[0].file.find("source.txt"), std::string::npos);
    EXPECT_EQ(result->summary.lines, 5u);
    EXPECT_EQ(result->summary.records, 2u);
}

TEST(FixedImport, RepeatFillsEmptyValuesFromEarlierRecordsOfTheSameFile) {
    auto model = fixedModel();
    addMarker(*model, 1, "R", "R");
    // Repeat fills an empty Group from the last non-empty one, but only within one file: b.txt
    // starts empty again.
    addField(*model, {.name = "Group", .start = 3, .length = 5, .repeat = true});
    addField(*model, {.name = "Item", .start = 9, .length = 5});
    TempFolder folder;
    const std::string first = folder.write("a.txt", "R       x\nR alpha y\nR       z\n");
    const std::string second = folder.write("b.txt", "R       w\nR beta  v\nR       u\n");
    import::RunOptions options;
    options.sources = {first, second};
    const auto result = runImport(*model, options);
    EXPECT_EQ(joinedRows(*result),
              (std::vector<std::string>{"|x", "alpha|y", "alpha|z", "|w", "beta|v", "beta|u"}));
}

TEST(FixedImport, BadValuesBecomeEmptyWithAWarningNamingTheirLine) {
    auto model = fixedModel();
    addMarker(*model, 1, "R", "R");
    addField(*model, {.name = "Amount", .typ = "N", .start = 3, .length = 5});
    addField(*model,
             {.name = "When", .typ = "D", .format = "YMD", .line = 1, .start = 1, .length = 10});
    const auto result = runOn(*model, "R 12x\n2026-02-30\nR 5\n2026-03-01\n");
    // The first record's bad number and impossible date both come out empty, yet the record is
    // kept.
    EXPECT_EQ(joinedRows(*result), (std::vector<std::string>{"|", "5|2026-03-01"}));
    ASSERT_EQ(result->warnings.size(), 2u);
    EXPECT_EQ(result->warnings[0].line, 1);
    EXPECT_EQ(result->warnings[0].field, "Amount");
    EXPECT_EQ(result->warnings[0].text, "12x");
    EXPECT_EQ(result->warnings[1].line, 2);
    EXPECT_EQ(result->warnings[1].field, "When");
    EXPECT_EQ(result->warnings[1].text, "2026-02-30");
    EXPECT_EQ(result->summary.warnings, 2u);
}

TEST(FixedImport, RecordsWaitingForAFooterAreBounded) {
    auto model = fixedModel();
    addMarker(*model, 1, "R", "R");
    addMarker(*model, 2, "F", "F");
    addField(*model, {.name = "Item", .section = 1, .start = 3, .length = 1});
    addField(*model, {.name = "Sum", .section = 2, .start = 3, .length = 1});
    import::RunOptions options;
    // At most two records may wait for a footer; older ones leave early with an empty footer
    // value.
    options.maxPendingRecords = 2;
    const auto result = runOn(*model, "R a\nR b\nR c\nR d\nF 9\n", options);
    // a and b were pushed out before F 9 arrived, while c and d were still waiting and get 9. Only
    // one warning is raised, though two records left early.
    EXPECT_EQ(joinedRows(*result), (std::vector<std::string>{"a|", "b|", "c|9", "d|9"}));
    ASSERT_EQ(result->warnings.size(), 1u);
    EXPECT_NE(result->warnings[0].message.find("footer"), std::string::npos);
}

TEST(FixedImport, ALineTooLongIsSkippedWithAWarning) {
    auto model = fixedModel();
    addMarker(*model, 1, "R", "R");
    addField(*model, {.name = "Item", .start = 3, .length = 1});
    import::RunOptions options;
    options.maxLineLength = 20;
    // The middle line, R plus a space and 30 characters, exceeds the limit of 20.
    const auto result = runOn(*model, "R a\nR " + std::string(30, 'x') + "\nR c\n", options);
    EXPECT_EQ(joinedRows(*result), (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(result->warnings.size(), 1u);
    EXPECT_EQ(result->warnings[0].line, 2);
    // A long line that is skipped is warned about but not counted as unmatched.
    EXPECT_EQ(result->summary.unmatchedLines, 0u);
}

TEST(FixedImport, Utf8SourcesCountColumnsInCharacters) {
    auto model = fixedModel();
    addMarker(*model, 1, "R", "R");
    // With UTF-8 sources, columns count characters. Name at columns 3 to 6 takes the four-letter
    // word whose last two letters take two bytes each, and Code at column 8 still finds 42.
    addField(*model, {.name = "Name", .start = 3, .length = 4});
    addField(*model, {.name = "Code", .start = 8, .length = 2});
    import::RunOptions options;
    options.utf8Sources = true;
    const auto result = runOn(*model, "R Gr\xC3\xBC\xC3\x9F 42\n", options);
    EXPECT_EQ(joinedRows(*result), (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F|42"}));
    // Without the option, the one-byte spelling is read as Windows-1252 and comes out as the same
    // UTF-8 text.
    const auto asCp1252 = runOn(*model, "R Gr\xFC\xDF 42\n");
    EXPECT_EQ(joinedRows(*asCp1252), (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F|42"}));
}

} // namespace
} // namespace ambrel::testing
