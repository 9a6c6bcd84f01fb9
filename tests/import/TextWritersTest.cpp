/*
 * Tests the CSV and JSON Lines record writers and the file output they write into. Each writer is
 * driven as a sink: begin with the columns, write rows, then commit or roll back, and the bytes
 * are read back from disk. The file output changes its target only on commit. Without a commit an
 * existing file is left untouched, and a pipe named as the output receives the bytes directly.
 */
#include "import/TextWriters.h"
#include "import/ByteOutput.h"
#include "import/CsvEncoder.h"
#include "tests/support/FifoReader.h"
#include "tests/support/TempFolder.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ambrel::import {
namespace {

using testing::readBytes;
using testing::TempFolder;

// One column of each type, so a single JSON record shows how each type is written.
const std::vector<Column> Columns = {{"Name", ColumnType::Text},
                                     {"Amount", ColumnType::Numeric},
                                     {"No", ColumnType::Integer},
                                     {"When", ColumnType::Date}};

// Runs the rows through the writer that make builds into a fresh file and returns the file's bytes
// after commit.
std::string written(std::unique_ptr<RecordSink> (*make)(ByteOutput&),
                    const std::vector<std::vector<std::string>>& rows) {
    TempFolder folder;
    const std::string file = folder.file("out");
    auto output = atomicFileOutput(file);
    auto sink = make(*output);
    sink->begin(Columns);
    for (const auto& row : rows)
        sink->write(row);
    sink->commit();
    return readBytes(file);
}

// Each row after the first holds something a writer must quote or escape: a comma, quotes, a CRLF
// inside the value, or a tab, backslash and control byte. The empty Amount and When values show
// how missing values are written.
const std::vector<std::vector<std::string>> Rows = {
    {"plain", "-1.50", "1", "2026-11-03"},  {"a,b", "", "2", ""},
    {"say \"hi\"", "0", "3", ""},           {"two\r\nlines", "1", "4", ""},
    {"tab\tand \\ and \x01", "2", "5", ""},
};

TEST(TextWriters, CsvQuotesWhatNeedsIt) {
    // Only a comma, quote, CR or LF forces quoting, and inner quotes are doubled. Tab, backslash
    // and the control byte pass through unquoted. Each record ends in CRLF.
    EXPECT_EQ(written(csvWriter, Rows), "Name,Amount,No,When\r\n"
                                        "plain,-1.50,1,2026-11-03\r\n"
                                        "\"a,b\",,2,\r\n"
                                        "\"say \"\"hi\"\"\",0,3,\r\n"
                                        "\"two\r\nlines\",1,4,\r\n"
                                        "tab\tand \\ and \x01,2,5,\r\n");
}

TEST(TextWriters, CsvQuotesALoneEmptyValueSoTheRecordReadsBack) {
    TempFolder folder;
    const std::string file = folder.file("out");
    auto output = atomicFileOutput(file);
    auto sink = csvWriter(*output);
    sink->begin({{"Only", ColumnType::Text}});
    for (const char* value : {"", "x", ""})
        sink->write(std::vector<std::string>{value});
    sink->commit();
    // Without the quotes, a lone empty value would write an empty line, which reads back as no
    // record at all.
    EXPECT_EQ(readBytes(file), "Only\r\n\"\"\r\nx\r\n\"\"\r\n");
}

TEST(TextWriters, JsonLinesTypeAndEscapeValues) {
    EXPECT_EQ(written(jsonlWriter, Rows),
              "{\"Name\":\"plain\",\"Amount\":-1.50,\"No\":1,\"When\":\"2026-11-03\"}\n"
              "{\"Name\":\"a,b\",\"Amount\":null,\"No\":2,\"When\":null}\n"
              "{\"Name\":\"say \\\"hi\\\"\",\"Amount\":0,\"No\":3,\"When\":null}\n"
              "{\"Name\":\"two\\r\\nlines\",\"Amount\":1,\"No\":4,\"When\":null}\n"
              "{\"Name\":\"tab\\tand \\\\ and \\u0001\",\"Amount\":2,\"No\":5,\"When\":null}\n");
}

// The byte that makes a value need quotes may stand anywhere in values of
// any length: the encoder tests them eight bytes at a time, then the tail.
TEST(TextWriters, CsvFindsWhatNeedsQuotesAtEveryPlace) {
    CsvEncoder encoder;
    encoder.setColumns({{"Text", ColumnType::Text}, {"No", ColumnType::Integer}});
    for (std::size_t size = 1; size <= 40; ++size) {
        for (const char special : {',', '"', '\r', '\n', 'x'}) {
            for (std::size_t at = 0; at < size; ++at) {
                // The filler is a non-ASCII byte, so only the planted byte can call for quotes;
                // 'x' checks that a plain value stays bare. Sizes up to 40 put the planted byte at
                // every position of several 8-byte groups and in tails of every length.
                std::string value(size, '\xE9');
                value[at] = special;
                std::string expected = value;
                if (special != 'x') {
                    std::string doubled;
                    for (const char c : value)
                        doubled += c == '"' ? "\"\"" : std::string(1, c);
                    expected = "\"" + doubled + "\"";
                }
                TextBuffer out;
                encoder.encode(std::vector<std::string>{value, "12"}, out);
                EXPECT_EQ(out.view(), expected + ",12\r\n") << size << " " << at;
            }
        }
    }
}

TEST(TextWriters, AFileAppearsWholeOrNotAtAll) {
    TempFolder folder;
    const std::string file = folder.write("out.csv", "old content");
    {
        auto output = atomicFileOutput(file);
        auto sink = csvWriter(*output);
        sink->begin(Columns);
        sink->write(Rows[0]);
        sink->rollback();
    }
    {
        // Ended without commit, as when the process unwinds from a failure.
        auto output = atomicFileOutput(file);
        output->write("partial");
    }
    // Neither the rollback nor the uncommitted output changed the old file. The single folder
    // entry shows that no temporary file was left beside it.
    EXPECT_EQ(readBytes(file), "old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// An output named after a pipe or a device (--output /dev/null) writes into
// it: a file renamed over it would take its place.
TEST(TextWriters, APipeTakesTheBytesAndStaysAPipe) {
    TempFolder folder;
    const testing::FifoReader pipe(folder.file("pipe"));
    auto output = atomicFileOutput(folder.file("pipe"));
    auto sink = csvWriter(*output);
    sink->begin(Columns);
    sink->write(Rows[0]);
    sink->commit();
    output.reset();
    EXPECT_TRUE(pipe.stillAPipe());
    EXPECT_EQ(pipe.received(), "Name,Amount,No,When\r\nplain,-1.50,1,2026-11-03\r\n");
}

TEST(TextWriters, AnUnwritableFileIsAnImportFailure) {
    try {
        // The missing folder makes the output fail as soon as it is created, before any write.
        atomicFileOutput("/nonexistent/ambrel/out.csv");
        FAIL();
    } catch (const AmError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::ImportFailed);
        EXPECT_NE(e.description().find("/nonexistent/ambrel/out.csv"), std::string::npos);
    }
}

} // namespace
} // namespace ambrel::import
