// Differential check: random fixed models over random reports, run by the
// engine and by the Python reference importer of the benchmarks
// (bench/reference_import.py); both must write the same CSV bytes.
#include "ImportFixture.h"

#include "import/ByteOutput.h"
#include "import/TextWriters.h"
#include "model/files/ModelFile5.h"
#include "tests/support/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace ambrel::testing {
namespace {

// A seeded std::mt19937 makes each seed give the same model and reports on every run, so a failing
// seed can be rerun.
class RandomReport {
public:
    explicit RandomReport(unsigned seed)
        : random_(seed) {}

    // Uniform in 0..n-1, so n must be at least 1, and pick needs a list that is not empty.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

    // A line of one of four kinds, each with digits, letters, dates and
    // numbers in changing forms, now and then bytes above 127 and tabs.
    std::string line(int kind) {
        static const std::vector<std::string> Dates = {
            "03/11/2026",         "3.11.26",      "20261103", "31/02/2026",
            "11-3-2026 14:05:09", "261103140509", "99/99/99"};
        static const std::vector<std::string> Numbers = {"1,234.50", "(12.5)", "7-",  "0.00",
                                                         "1.234,5",  "12a",    "   ", "-0"};
        static const std::vector<std::string> Words = {"Alpha", "b\xE9ta", "g a m", "\x80uro",
                                                       "x\ty",  "\"q\"",   "a,b",   ""};
        std::string text;
        switch (kind) {
        case 0:
            text = "PAGE " + std::to_string(below(100000)) + " " + pick(Dates);
            break;
        case 1:
            text = " " + pick(Dates) + " INV-" + std::to_string(10000 + below(90000)) + " " +
                   pick(Words) + "  " + pick(Numbers) + " " + pick(Numbers);
            break;
        case 2:
            text = " TOTAL " + pick(Numbers) + " " + pick(Words);
            break;
        default:
            // Kind 3 is empty one time in three; otherwise it is a word, up to four spaces and a
            // number.
            text = below(3) == 0
                       ? ""
                       : pick(Words) + std::string(static_cast<std::size_t>(below(5)), ' ') +
                             pick(Numbers);
            break;
        }
        return text;
    }

    // A marker string for a kind of line: its first characters, each kept,
    // replaced by its class, or left free.
    std::string marker(int kind) {
        // One time in twelve, the marker is "<NEW LINE>" or empty instead of a sample.
        if (below(12) == 0)
            return below(2) == 0 ? "<NEW LINE>" : "";
        const std::string sample = line(kind);
        std::string str;
        // Example: a 5-character sample gives below(6), a length of 1 to 6, and the loop stops
        // after the 5th character.
        const int length = 1 + below(std::min<int>(12, static_cast<int>(sample.size()) + 1));
        for (int i = 0; i < length && i < static_cast<int>(sample.size()); ++i) {
            const char c = sample[static_cast<std::size_t>(i)];
            // One draw in five writes a space. One in five writes the character's class: # for a
            // digit, _ for a space, ? otherwise. Three in five keep the character, with a space
            // written as _.
            switch (below(5)) {
            case 0:
                str += ' ';
                break;
            case 1:
                str += c == ' ' ? '_' : c >= '0' && c <= '9' ? '#' : '?';
                break;
            default:
                str += c == ' ' ? '_' : c;
                break;
            }
        }
        return str;
    }

    std::unique_ptr<AmModel> model() {
        auto model = std::make_unique<AmModel>();
        model->ImportType = "F";
        model->YY1900Cutoff = static_cast<std::int16_t>(below(100));
        const std::vector<std::string> roles = {"H", "R", "F"};
        const int markers = 1 + below(4);
        bool record = false;
        for (int m = 0; m < markers; ++m) {
            // If no earlier marker took the record role, the last one is forced to R, so every
            // model has a record marker.
            const std::string role = m == markers - 1 && !record ? "R" : pick(roles);
            record = record || role == "R";
            // Each marker string is sampled from the line kind of its role: page lines for H,
            // invoice lines for R, total lines for F.
            addMarker(*model, static_cast<std::int16_t>(m + 1),
                      marker(role == "H"   ? 0
                             : role == "R" ? 1
                                           : 2),
                      role);
        }
        static const std::vector<std::pair<std::string, std::string>> Kinds = {
            {"T", "Trim"},     {"T", "Raw"},      {"N", "."},      {"N", ","},      {"D", "MDY"},
            {"D", "DMY"},      {"D", "YMD"},      {"D", "DMYHNS"}, {"D", "YMDHNS"}, {"V", "LineNo"},
            {"V", "RecordNo"}, {"V", "FileName"}, {"T", ""},       {"D", "MDYHNS"}};
        const int fields = 1 + below(8);
        for (int f = 0; f < fields; ++f) {
            const auto& [typ, format] = pick(Kinds);
            FieldDefinition definition;
            // Names repeat often (F0 to F4, or empty) to exercise column naming. Sections may be
            // one past the last marker, lines run from -2 to 2, and both start and length can be
            // 0.
            definition.name = below(6) == 0 ? "" : 'F' + std::to_string(below(5));
            definition.typ = typ;
            definition.format = format;
            definition.section = static_cast<std::int16_t>(1 + below(markers + 1));
            definition.line = static_cast<std::int16_t>(below(5) - 2);
            definition.start = static_cast<std::int16_t>(below(40));
            definition.length = static_cast<std::int16_t>(below(20));
            definition.repeat = below(3) == 0;
            if (below(4) == 0) {
                definition.subfieldNo = static_cast<std::int16_t>(below(5) - 2);
                // One field in four is split into subfields by / or {SPACE}, with or without a
                // double-quote qualifier.
                definition.subDelimiter = below(2) == 0 ? "/" : "{SPACE}";
                definition.subQualifier = below(2) == 0 ? std::string(1, '"') : std::string();
            }
            addField(*model, definition);
        }
        return model;
    }

    std::string report() {
        static const std::vector<std::string> Ends = {"\r\n", "\n", "\r", "\n\r"};
        std::string text;
        const int lines = below(120);
        for (int i = 0; i < lines; ++i)
            text += line(below(4)) + (below(10) == 0 ? pick(Ends) : "\r\n");
        return text;
    }

private:
    std::mt19937 random_;
};

TEST(ReferenceImporter, AgreesWithTheEngineOnRandomReports) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
        RandomReport random(seed);
        const auto model = random.model();
        TempFolder folder;
        std::vector<std::string> sources;
        for (int f = 0; f < 1 + random.below(2); ++f)
            sources.push_back(folder.write("s" + std::to_string(f) + ".txt", random.report()));
        // The model is saved in the Model5 text form so the Python importer reads the same
        // definition.
        const std::string modelFile = folder.write("m.amm", Model5Text(*model));

        // ours.csv is written inside the block below, so run, writer and output are all gone
        // before Python runs and the bytes are compared.
        const std::string ours = folder.file("ours.csv");
        {
            import::RunOptions options;
            options.sources = sources;
            import::ImportRun run(*model, options);
            const auto output = import::atomicFileOutput(ours);
            const auto sink = import::csvWriter(*output);
            run.run(*sink);
        }
        // Each path is quoted for the shell. The Python side gets the model, every source in the
        // same order, and an output path.
        std::string command =
            "python3 " + shellQuoted(AMBREL_REFERENCE_IMPORTER) + " " + shellQuoted(modelFile);
        for (const std::string& source : sources)
            command += " " + shellQuoted(source);
        command += " --output " + shellQuoted(folder.file("python.csv"));
        ASSERT_EQ(runShellCommand(command).status, 0) << "seed " << seed;
        // On a mismatch, the seed and the full model text are printed, which is enough to rerun
        // the case.
        ASSERT_EQ(readBytes(folder.file("python.csv")), readBytes(ours)) << "seed " << seed << "\n"
                                                                         << Model5Text(*model);
    }
}

} // namespace
} // namespace ambrel::testing
