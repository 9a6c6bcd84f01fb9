/*
 * Tests of ImportRun. Broken models and bad sources must throw ImportFailed from the constructor,
 * before anything is read. Other tests cover how a model's SourceFile list is resolved, how
 * columns are named and typed, how a limit stops the run, and how cancelling or a failing sink
 * rolls the sink back. Parallel jobs must give the same rows, warnings, events and written bytes
 * as a single job. Most tests start from lineModel and run through the fixture helpers.
 */
#include "ImportFixture.h"

#include "import/ByteOutput.h"
#include "import/TextWriters.h"

#include <ambrel/AmError.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ambrel::testing {
namespace {

// A fixed-width model (import type "F") with one record marker "R" in section 1 and a text field
// Item read from column 3 for 10 characters, so the line "R a1" gives Item "a1".
std::unique_ptr<AmModel> lineModel() {
    auto model = std::make_unique<AmModel>();
    model->ImportType = "F";
    addMarker(*model, 1, "R", "R");
    addField(*model, {.name = "Item", .start = 3, .length = 10});
    return model;
}

// The description of the AmError (ImportFailed) that f throws.
std::string importFailure(const std::function<void()>& f) {
    try {
        f();
    } catch (const AmError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::ImportFailed);
        return e.description();
    }
    ADD_FAILURE() << "no failure";
    return {};
}

TEST(ImportRun, ModelErrorsAreReportedBeforeAnythingIsRead) {
    struct Case {
        const char* name;
        std::function<void(AmModel&)> spoil;
        const char* message;
    };
    // Each case breaks one thing in an otherwise sound lineModel; the expected message only has to
    // appear somewhere in the description.
    const Case cases[] = {
        {"no fields", [](AmModel& m) { m.FieldCount = 0; }, "no fields"},
        {"unknown text format", [](AmModel& m) { m.Fields(0)->Format = "Upper"; },
         "'Upper' of field 'Item'"},
        {"unknown numeric format",
         [](AmModel& m) {
             m.Fields(0)->Typ = "N";
             m.Fields(0)->Format = ";";
         },
         "';' of field 'Item'"},
        {"unknown date format",
         [](AmModel& m) {
             m.Fields(0)->Typ = "D";
             m.Fields(0)->Format = "YDM";
         },
         "'YDM'"},
        {"unknown variable",
         [](AmModel& m) {
             m.Fields(0)->Typ = "V";
             m.Fields(0)->Format = "Today";
         },
         "'Today'"},
        {"no record marker", [](AmModel& m) { m.Markers(0)->Typ = "H"; }, "no record marker"},
        {"unknown import type", [](AmModel& m) { m.ImportType = "X"; }, "'X'"},
        {"marker too long", [](AmModel& m) { m.Markers(0)->Str = std::string(300, '#'); },
         "Marker 1"},
    };
    // A fresh model for each case, since spoil changes it in place.
    for (const Case& c : cases) {
        auto model = lineModel();
        c.spoil(*model);
        TempFolder folder;
        import::RunOptions options;
        options.sources = {folder.write("s.txt", "R a\n")};
        // Only the constructor runs: a temporary ImportRun is built and dropped without run(), so
        // every one of these errors has to surface at construction.
        const std::string message = importFailure([&] { import::ImportRun(*model, options); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
}

TEST(ImportRun, BadSourcesAreReportedBeforeAnythingIsRead) {
    TempFolder folder;
    folder.write("good.txt", "R a\n");
    // The length argument keeps the NUL and the bytes after it; the const char* constructor alone
    // would stop at the NUL.
    folder.write("binary.dat", std::string("R a\0\x01\x02", 6));
    std::filesystem::create_directory(folder.path() / "sub");
    struct Case {
        const char* name;
        std::string source; // in the model's SourceFile
        const char* message;
    };
    // SourceFile may hold several quoted names separated by spaces; one bad name fails the whole
    // list, and the message names that file.
    const Case cases[] = {
        {"missing", "missing.txt", "not found"},
        {"folder", "sub", "is a folder"},
        {"binary", "binary.dat", "not a text file"},
        {"wildcard without match", "*.none", "No source file matches"},
        {"one bad among good", "\"good.txt\" \"missing.txt\"", "missing.txt"},
        {"no source at all", "", "names no source file"},
    };
    for (const Case& c : cases) {
        auto model = lineModel();
        model->ModelFile = folder.file("model.amm");
        model->SourceFile = c.source;
        // Empty RunOptions carry no sources, so the model's own SourceFile is used, read relative
        // to the folder of ModelFile.
        const std::string message = importFailure([&] { import::ImportRun(*model, {}); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
}

TEST(ImportRun, TheModelsSourceListIsTakenFromItsFolderInNameOrder) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "in");
    folder.write("in/b.txt", "R b1\n");
    folder.write("in/a.txt", "R a1\nR a2\n");
    folder.write("in/c.log", "R c1\n");
    folder.write("extra.txt", "R x1\n");
    auto model = lineModel();
    model->ModelFile = folder.file("model.amm");
    // The second item has no folder, so it takes the first one's; a.txt is named twice.
    model->SourceFile = "\"in/*.txt\" \"a.txt\" \"c.log\"";
    const auto result = runImport(*model, {});
    EXPECT_EQ(columnValues(*result, "Item"), (std::vector<std::string>{"a1", "a2", "b1", "c1"}));
    EXPECT_EQ(result->summary.files, 3u);
}

TEST(ImportRun, ColumnsAreUniqueNamedAndTyped) {
    auto model = lineModel();
    model->Fields(0)->Name = "";
    addField(*model, {.name = " Amount ", .typ = "N"});
    addField(*model, {.name = "amount", .typ = "D"});
    addField(*model, {.name = "Amount_2", .typ = "D", .format = "YMDHNS"});
    addField(*model, {.name = "No", .typ = "V", .format = "RecordNo"});
    addField(*model, {.name = "Caf\xE9", .typ = "V", .format = "FilePath"});
    TempFolder folder;
    import::RunOptions options;
    // The source is empty; only columns() is read, and run() is never called.
    options.sources = {folder.write("s.txt", "")};
    const import::ImportRun run(*model, options);
    std::vector<std::string> names;
    std::vector<import::ColumnType> types;
    for (const import::Column& column : run.columns()) {
        names.push_back(column.name);
        types.push_back(column.type);
    }
    // Trace: the empty name becomes Field1 from its position and " Amount " is trimmed. "amount"
    // clashes with Amount regardless of case and becomes amount_2. "Amount_2" then clashes with
    // that and becomes Amount_2_2. The Windows-1252 é comes out as UTF-8.
    EXPECT_EQ(names, (std::vector<std::string>{"Field1", "Amount", "amount_2", "Amount_2_2", "No",
                                               "Caf\xC3\xA9"}));
    using T = import::ColumnType;
    // N maps to Numeric and D to Date, but D with a time format (YMDHNS) maps to Timestamp.
    // RecordNo gives Integer and FilePath gives Text.
    EXPECT_EQ(types,
              (std::vector<T>{T::Text, T::Numeric, T::Date, T::Timestamp, T::Integer, T::Text}));
}

TEST(ImportRun, LimitKeepsTheFirstRecordsWithTheirFooterValues) {
    auto model = lineModel();
    addMarker(*model, 2, "F", "F");
    addField(*model, {.name = "Sum", .section = 2, .start = 3, .length = 3});
    import::RunOptions options;
    options.limit = 3;
    // Records a and b are closed by "F 1" and c by "F 2". The limit of 3 drops d and e, yet the
    // run still reads on to the footer after c, so c's Sum is 2.
    const auto result = runOn(*model, "R a\nR b\nF 1\nR c\nR d\nF 2\nR e\n", options);
    EXPECT_EQ(columnValues(*result, "Item"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(columnValues(*result, "Sum"), (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_TRUE(result->sink.committed);
}

TEST(ImportRun, CancellingRollsTheSinkBack) {
    auto model = lineModel();
    // The flag is set before run() is called, so the run cannot finish. The cancel arrives as an
    // ImportFailed error, and the sink gets rollback without commit.
    std::atomic<bool> cancel{true};
    import::RunOptions options;
    options.cancel = &cancel;
    TempFolder folder;
    options.sources = {folder.write("s.txt", "R a\nR b\n")};
    import::ImportRun run(*model, options);
    CollectingSink sink;
    EXPECT_NE(importFailure([&] { run.run(sink); }).find("cancelled"), std::string::npos);
    EXPECT_TRUE(sink.rolledBack);
    EXPECT_FALSE(sink.committed);
}

TEST(ImportRun, ASinkFailureRollsBackAndReachesTheCaller) {
    class FailingSink : public CollectingSink {
    public:
        void write(std::span<const std::string>) override {
            // Every write throws. The run has to call rollback and let the same error through, so
            // the caller sees the sink's own description unchanged.
            throw AmError(ErrorNumber::ImportFailed, "disk full");
        }
    };
    auto model = lineModel();
    TempFolder folder;
    import::RunOptions options;
    options.sources = {folder.write("s.txt", "R a\n")};
    import::ImportRun run(*model, options);
    FailingSink sink;
    EXPECT_EQ(importFailure([&] { run.run(sink); }), "disk full");
    EXPECT_TRUE(sink.rolledBack);
}

// Five files of records ("R n"), unmatched lines ("x n") and numbers that
// do not convert ("n z"), each file larger than the one before.
std::vector<std::string> writeCountFiles(TempFolder& folder) {
    std::vector<std::string> files;
    for (int f = 0; f < 5; ++f) {
        std::string text;
        for (int line = 0; line < 20000 * (f + 1); ++line)
            text += (line % 7 == 0 ? "x " : "R ") + std::to_string(line % 13 == 0 ? -1 : line) +
                    (line % 11 == 0 ? "z" : "") + "\n";
        files.push_back(folder.write("f" + std::to_string(f) + ".txt", text));
    }
    return files;
}

TEST(ImportRun, ParallelFilesGiveTheSameOutputAsOneAtATime) {
    auto model = lineModel();
    addField(*model, {.name = "No", .typ = "V", .format = "RecordNo"});
    addField(*model, {.name = "File", .typ = "V", .format = "FileName"});
    addField(*model, {.name = "Count", .typ = "N", .start = 3, .length = 10});
    TempFolder folder;
    const std::vector<std::string> files = writeCountFiles(folder);
    // Limit 0 reads everything; 30000 stops inside the second file, which begins after the first
    // file's 17142 records.
    for (const std::uint64_t limit : {0u, 30000u}) {
        std::vector<std::vector<std::vector<std::string>>> outputs;
        std::vector<std::vector<std::string>> warnings;
        for (const unsigned jobs : {1u, 2u, 4u}) {
            import::RunOptions options;
            options.sources = files;
            options.jobs = jobs;
            options.limit = limit;
            const auto result = runImport(*model, options);
            outputs.push_back(result->sink.rows);
            std::vector<std::string> texts;
            // Warnings are compared by file, line and text in arrival order, so parallel jobs must
            // report them in file order.
            for (const auto& w : result->warnings)
                texts.push_back(w.file + ":" + std::to_string(w.line) + w.text);
            warnings.push_back(texts);
            // The unmatched callback fires once for each unmatched line the summary counts.
            EXPECT_EQ(result->unmatched.size(), result->summary.unmatchedLines);
        }
        EXPECT_EQ(outputs[1], outputs[0]) << "limit " << limit;
        EXPECT_EQ(outputs[2], outputs[0]) << "limit " << limit;
        EXPECT_TRUE(warnings[1] == warnings[0]) << warnings[1].size() << " " << warnings[0].size();
        EXPECT_TRUE(warnings[2] == warnings[0]) << warnings[2].size() << " " << warnings[0].size();
        // 257140 is the number of lines whose number is not a multiple of 7: 17142 + 34285 + 51428
        // + 68571 + 85714 over files of 20000 to 100000 lines.
        EXPECT_EQ(outputs[0].size(), limit ? limit : 257140u);
    }
}

// The text writers let the reading threads encode the records, unless the
// run must number them; either way the bytes are those of one file at a time.
TEST(ImportRun, ParallelFilesWriteTheSameBytesAsOneAtATime) {
    struct Case {
        const char* name;
        std::unique_ptr<import::RecordSink> (*writer)(import::ByteOutput&);
        bool numbered;
        std::uint64_t limit;
    };
    // The limits cut at the first record, inside the second file (30000), and inside the third
    // (100001, after the first two files' 51427 records). The numbered cases add a RecordNo field.
    const Case cases[] = {
        {"csv", import::csvWriter, false, 0},
        {"csv limited", import::csvWriter, false, 30000},
        {"csv limited to one", import::csvWriter, false, 1},
        {"jsonl limited", import::jsonlWriter, false, 100001},
        {"csv numbered", import::csvWriter, true, 0},
        {"jsonl numbered limited", import::jsonlWriter, true, 30000},
    };
    TempFolder folder;
    const std::vector<std::string> files = writeCountFiles(folder);
    for (const Case& c : cases) {
        auto model = lineModel();
        if (c.numbered)
            addField(*model, {.name = "No", .typ = "V", .format = "RecordNo"});
        addField(*model, {.name = "File", .typ = "V", .format = "FileName"});
        addField(*model, {.name = "Count", .typ = "N", .start = 3, .length = 10});
        std::vector<std::string> outputs;
        std::vector<std::string> events;
        for (const unsigned jobs : {1u, 2u, 3u}) {
            std::string seen;
            import::RunOptions options;
            options.sources = files;
            options.jobs = jobs;
            options.limit = c.limit;
            // The callbacks and the summary counts are joined into one text per run, so events
            // must come in the same order and number for every job count.
            options.onWarning = [&](const import::Warning& w) {
                seen += w.file + ":" + std::to_string(w.line) + "\n";
            };
            options.onUnmatched = [&](const import::UnmatchedLine& u) { seen += u.text + "\n"; };
            import::ImportRun run(*model, options);
            const std::string written = folder.file("out-" + std::to_string(jobs));
            const auto output = import::atomicFileOutput(written);
            const auto sink = c.writer(*output);
            const import::RunSummary summary = run.run(*sink);
            // The file is read while sink and output still exist, so run() itself must leave the
            // finished bytes at the path.
            outputs.push_back(readBytes(written));
            events.push_back(seen + fmt::format("{} records {} warnings {} unmatched",
                                                summary.records, summary.warnings,
                                                summary.unmatchedLines));
        }
        // Guards against outputs that are equal only because they are empty or cut short. With
        // limit 0 it asks for some bytes; with 30000 it asks for more than 300000.
        EXPECT_GT(outputs[0].size(), c.limit * 10) << c.name;
        for (std::size_t k = 1; k < outputs.size(); ++k) {
            EXPECT_TRUE(outputs[k] == outputs[0]) << c.name << ", run " << k;
            EXPECT_TRUE(events[k] == events[0]) << c.name << ", run " << k;
        }
    }
}

} // namespace
} // namespace ambrel::testing
