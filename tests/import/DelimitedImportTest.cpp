/*
 * Runs delimited imports through the ImportFixture helpers, using runOn for one source text and
 * runImport for several files, and compares the rows that reach the sink. ordersModel builds a
 * three-field model whose delimiter and qualifier each test can change. Besides whole-run cases,
 * openAtEnd serves as a reference walk. It is checked on random lines against the import's own
 * test for a line ending inside a qualified value, and against the bit mask cutter.
 */
#include "ImportFixture.h"

#include "import/DelimitedAssembler.h"
#include "source/delimited/BitmaskCutter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ambrel::testing {
namespace {

// Joins each row's values with "|" so a whole run compares as one vector; an empty value shows as
// nothing between bars.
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

// Fields "Id" (numeric, value 1), "Name" (text, value 2), "When" (date DMY, value 3).
std::unique_ptr<AmModel> ordersModel(const std::string& delimiter = ",",
                                     const std::string& qualifier = "\"") {
    auto model = std::make_unique<AmModel>();
    model->ImportType = 'D';
    model->Delimiter_FR = delimiter;
    model->DelimTextQual_FR = qualifier;
    addField(*model, {.name = "Id", .typ = "N", .fileFieldNo = 1});
    addField(*model, {.name = "Name", .fileFieldNo = 2});
    addField(*model, {.name = "When", .typ = "D", .format = "DMY", .fileFieldNo = 3});
    return model;
}

TEST(DelimitedImport, CutsLinesAsTheSplitterDoes) {
    struct Case {
        const char* name;
        std::string delimiter;
        std::string qualifier;
        std::string source;
        std::vector<std::string> rows;
    };
    // Dates are DMY on input and year-month-day on output, so 3/11/2026 becomes 2026-11-03. The
    // empty line gives no row, while ",," and a line of spaces each give a row of empty values.
    // With no qualifier, quotes stay part of the value. In the ";" case the third value, b, is not
    // a date and comes out empty.
    const Case cases[] = {
        {"plain",
         ",",
         "\"",
         "1,Ann,3/11/2026\n2,Bob,4/11/2026\n",
         {"1|Ann|2026-11-03", "2|Bob|2026-11-04"}},
        {"qualified value holding the delimiter and a doubled qualifier",
         ",",
         "\"",
         "1,\"Smith, \"\"Jr\"\"\",1/1/2026\n",
         {"1|Smith, \"Jr\"|2026-01-01"}},
        {"missing values and empty lines", ",", "\"", "1\n\n,,\n   \n", {"1||", "||", "||"}},
        {"tab token and no qualifier",
         "{TAB}",
         "{NONE}",
         "1\t\"x\"\t2/2/2020\n",
         {"1|\"x\"|2020-02-02"}},
        {"empty qualifier means none", ";", "", "1;\"a;b;\n", {"1|\"a|"}},
        {"qualified value over several lines keeps its line breaks",
         ",",
         "\"",
         "1,\"first\r\nsecond\nthird\",5/5/2025\r\n2,next,\r\n",
         {"1|first\r\nsecond\nthird|2025-05-05", "2|next|"}},
        {"a value open at the file's end runs to the end",
         ",",
         "\"",
         "1,\"open\nrest\n",
         {"1|open\nrest|"}},
        {"a closed qualifier before the line end does not join",
         ",",
         "\"",
         "1,\"a\"\"\"\n2,b\n",
         {"1|a\"|", "2|b|"}},
    };
    // Each case gets a fresh model, since delimiter and qualifier differ from case to case.
    for (const Case& c : cases) {
        auto model = ordersModel(c.delimiter, c.qualifier);
        const auto result = runOn(*model, c.source);
        EXPECT_EQ(joinedRows(*result), c.rows) << c.name;
    }
}

// The rule, walked byte by byte as the splitter cuts values.
bool openAtEnd(const std::string& line, char d, char q) {
    std::size_t i = 0;
    for (;;) {
        // A value that starts with the qualifier is scanned for a lone closing qualifier; if none
        // is found, the line ends open.
        if (i < line.size() && line[i] == q) {
            for (++i;; i += 2) {
                i = line.find(q, i);
                if (i == std::string::npos)
                    return true;
                if (i + 1 >= line.size() || line[i + 1] != q)
                    break;
            }
        }
        // After a value, the next delimiter starts the next one. If there is no delimiter, the
        // line ended outside any qualified value.
        i = line.find(d, i);
        if (i == std::string::npos)
            return false;
        ++i;
    }
}

TEST(DelimitedImport, OpenQualifiedValueAtLineEndOnRandomLines) {
    // A fixed seed makes every run test the same 20000 lines.
    std::mt19937 random(5);
    for (int n = 0; n < 20000; ++n) {
        std::string line(std::uniform_int_distribution<std::size_t>(0, 300)(random), 'a');
        for (char& c : line)
            c = "a,\"\"b"[std::uniform_int_distribution<int>(0, 4)(random)];
        EXPECT_EQ(import::endsInsideQualifiedValue(line, ",", "\""), openAtEnd(line, ',', '"'))
            << line;
        // The assembler trusts a line the bit mask cutter takes to end closed.
        std::vector<std::string> values;
        std::size_t filled = 0;
        // Only an Irregular outcome may go with a line that ends open; every other outcome must
        // agree with the reference that the line ended closed.
        if (delimited::cutByBitmasks(line, ',', '"', values, filled) !=
            delimited::CutOutcome::Irregular) {
            EXPECT_FALSE(openAtEnd(line, ',', '"')) << line;
        }
    }
}

TEST(DelimitedImport, FieldPositionsOutsideTheLineGiveEmptyValues) {
    auto model = ordersModel();
    // Position 0, and position 9 past the five values of the first line, both give empty values.
    addField(*model, {.name = "None", .fileFieldNo = 0});
    addField(*model, {.name = "Far", .fileFieldNo = 9});
    addField(*model, {.name = "Line", .typ = "V", .format = "LineNo"});
    addField(*model, {.name = "No", .typ = "V", .format = "RecordNo"});
    // The empty second line gives no record but still counts as a line, so the second record has
    // line number 3 and record number 2.
    const auto result = runOn(*model, "1,a,,x,y\n\n2,b\n");
    EXPECT_EQ(joinedRows(*result), (std::vector<std::string>{"1|a||||1|1", "2|b||||3|2"}));
}

TEST(DelimitedImport, HeaderLineDetection) {
    struct Case {
        const char* name;
        import::HeaderLine header;
        std::string firstLine;
        bool firstLineSkipped;
    };
    // Auto skips the first line when its values, trimmed, unqualified and compared without letter
    // case, equal the field names. A shorter line compares only the values it holds.
    const Case cases[] = {
        {"the field names", import::HeaderLine::Auto, "Id,Name,When", true},
        {"names in other letter case, spaced and qualified", import::HeaderLine::Auto,
         "\" ID \",\"name\",WHEN", true},
        {"a line shorter than the fields compares what it holds", import::HeaderLine::Auto,
         "id,name", true},
        {"one name differs", import::HeaderLine::Auto, "Id,Name,Date", false},
        {"data", import::HeaderLine::Auto, "7,Ann,1/1/2026", false},
        {"forced skip", import::HeaderLine::Skip, "7,Ann,1/1/2026", true},
        {"forced keep", import::HeaderLine::Keep, "Id,Name,When", false},
    };
    for (const Case& c : cases) {
        auto model = ordersModel();
        // A variable field at position 2 takes no part in the comparison, so Id,Name,When still
        // counts as the header.
        addField(*model, {.name = "File", .typ = "V", .format = "FileName", .fileFieldNo = 2});
        import::RunOptions options;
        options.header = c.header;
        const auto result = runOn(*model, c.firstLine + "\n8,Bob,2/2/2026\n", options);
        // The second line is always data, so one row means the first line was skipped.
        EXPECT_EQ(result->sink.rows.size(), c.firstLineSkipped ? 1u : 2u) << c.name;
    }
}

TEST(DelimitedImport, EveryFileHasItsOwnHeaderLineAndRepeat) {
    auto model = ordersModel();
    // The repeated value shows in the Name column, so Fields(1) is the second field.
    model->Fields(1)->Repeat = true;
    TempFolder folder;
    import::RunOptions options;
    options.sources = {folder.write("a.csv", "Id,Name,When\n1,Ann,\n2,,\n"),
                       folder.write("b.csv", "ID,NAME,WHEN\r\n3,,\r\n4,Cy,\r\n")};
    const auto result = runImport(*model, options);
    // Both headers are skipped despite their different letter case and line ends. The repeated
    // Name stops at the file boundary, so row 3 stays empty instead of taking Ann.
    EXPECT_EQ(joinedRows(*result), (std::vector<std::string>{"1|Ann|", "2|Ann|", "3||", "4|Cy|"}));
}

} // namespace
} // namespace ambrel::testing
