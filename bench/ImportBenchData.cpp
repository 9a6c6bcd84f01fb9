/*
 * Generates the benchmark input files on disk and returns their paths. The folder comes from
 * AMBREL_BENCH_DIR, or from the temp folder when that variable is unset or empty. A fixed-width
 * model and a delimited model are built through AmModel and saved as text with Model5Text, and
 * both are rewritten on every run. Report pages and CSV lines come from a seeded generator, so the
 * same code always yields the same bytes. Data files are always generated in memory, but they are
 * written only when the size on disk differs from the generated size. importBenchFiles does all of
 * this once per process.
 */
#include "ImportBenchData.h"

#include "import/ModelLoading.h"
#include "model/AmModel.h"
#include "model/files/ModelFile5.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace ambrel::bench {

namespace fs = std::filesystem;

namespace {

// Decimal megabyte, so 50 * MB is 50 000 000 bytes, not 50 MiB.
constexpr std::uintmax_t MB = 1000 * 1000;

// A 64-bit linear congruential generator whose state wraps modulo 2^64; the fixed seed makes every
// new instance repeat the same sequence.
class Numbers {
public:
    unsigned next(unsigned below) {
        // next returns the top 31 bits of the state, reduced modulo below, so below must be
        // nonzero.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state_ >> 33) % below;
    }

private:
    std::uint64_t state_ = 7;
};

// Picked with next(8), so the list must keep exactly eight entries; the longest, at 22 characters,
// fits the 24-column item field.
constexpr const char* Items[] = {"Tape measure 5m",    "Paint brush 50mm", "Drill bits HSS, set 13",
                                 "Wood screws 4x40",   "Silicone sealant", "Padlock 40mm brass",
                                 "Extension lead 10m", "Masking tape 25mm"};

// Pages of a header line, 40 invoice lines and a footer line with the page total.
std::string reportBlock(Numbers& numbers, int firstPage, std::size_t minimumBytes) {
    std::string text;
    // The size is tested only before each page, so the text overshoots minimumBytes by up to one
    // page, and a minimum of 0 gives an empty string.
    for (int page = firstPage; text.size() < minimumBytes; ++page) {
        // "PAGE " takes 5 columns, so the page number sits in columns 6–10 and the run date in
        // 22–31, matching the Page and Run Date fields in fixedModelText. Days stop at 28, so
        // every month gets a valid date.
        text += fmt::format("PAGE {:05}  RUN DATE {:02}/{:02}/{}  BRANCH NORTH-{:02}\r\n", page,
                            1 + numbers.next(28), 1 + numbers.next(12), 2020 + numbers.next(7),
                            numbers.next(100));
        for (int line = 0; line < 40; ++line) {
            // Columns of a record line: date 2–11, "INV-#####" 13–21, item 23–46, qty 47–51,
            // amount 52–65. These match the record fields in fixedModelText.
            text += fmt::format(" {:02}/{:02}/{} INV-{:05} {:<24}{:5}{:11}.{:02}\r\n",
                                1 + numbers.next(28), 1 + numbers.next(12), 2020 + numbers.next(7),
                                numbers.next(100000), Items[numbers.next(8)], numbers.next(500),
                                numbers.next(100000), numbers.next(100));
        }
        // Prints the total with a comma between thousands groups: draws 12, 5 and 7 give "
        // 12,005.07".
        text += fmt::format(" TOTAL PAGE  {:3},{:03}.{:02}\r\n", numbers.next(1000),
                            numbers.next(1000), numbers.next(100));
    }
    return text;
}

constexpr const char* Cities[] = {"Springfield", "Riverside", "Fairview", "Oakland, CA", "Salem"};

std::string csvText(int lines) {
    // Has its own generator, so the CSV content does not depend on how many numbers the reports
    // drew.
    Numbers numbers;
    std::string text = "Id,Customer,Date,Amount,Qty,Code,City,Stamp\r\n";
    for (int i = 0; i < lines; ++i) {
        const char* city = Cities[numbers.next(5)];
        const std::string cityValue =
            std::string(city).find(',') != std::string::npos ? fmt::format("\"{}\"", city) : city;
        // Ids run from 100000 upward, and years are 2000–2026 from next(27). This gives the eight
        // columns of the header line, in order.
        text += fmt::format(
            "{},\"Smith, {}{}\",20{:02}-{:02}-{:02},{}.{:02},{},AB-{:04},{},20{:02}-{:02}-{:02} "
            "{:02}:{:02}:{:02}\r\n",
            100000 + i, static_cast<char>('A' + numbers.next(26)), numbers.next(1000),
            numbers.next(27), 1 + numbers.next(12), 1 + numbers.next(28), numbers.next(100000),
            numbers.next(100), numbers.next(500), numbers.next(10000), cityValue, numbers.next(27),
            1 + numbers.next(12), 1 + numbers.next(28), numbers.next(24), numbers.next(60),
            numbers.next(60));
    }
    return text;
}

// position fills FileDelimFieldNo, the column number of a delimited field. Fixed fields leave it
// at 0 and are placed by section, Start and Length instead.
void addField(AmModel& model, const std::string& name, const std::string& typ,
              const std::string& format, std::int16_t section, std::int16_t start,
              std::int16_t length, std::int16_t position = 0) {
    AmModelField field;
    field.Name = name;
    field.Typ = typ;
    field.Format = format;
    field.Section = section;
    field.Start = start;
    field.Length = length;
    field.FileDelimFieldNo = position;
    model.AddField(field);
}

void addMarker(AmModel& model, std::int16_t section, const std::string& str,
               const std::string& typ) {
    AmModelMarker marker;
    marker.Section = section;
    marker.Str = str;
    marker.Typ = typ;
    model.AddMarker(marker);
}

// Sections 1, 2 and 3 are tied to the header (H), record (R) and footer (F) markers. SourceFile is
// a bare file name.
std::string fixedModelText(const std::string& source) {
    AmModel model;
    model.SourceFile = source;
    model.ImportType = "F";
    model.ShowWarnings = false;
    addMarker(model, 1, "PAGE #####", "H");
    addMarker(model, 2, " ##/##/#### INV-#####", "R");
    addMarker(model, 3, " TOTAL PAGE", "F");
    addField(model, "Page", "N", ".", 1, 6, 5);
    addField(model, "Run Date", "D", "DMY", 1, 22, 10);
    addField(model, "Date", "D", "DMY", 2, 2, 10);
    addField(model, "Invoice", "T", "Trim", 2, 13, 9);
    addField(model, "Item", "T", "Trim", 2, 23, 24);
    addField(model, "Qty", "N", ".", 2, 47, 5);
    addField(model, "Amount", "N", ".", 2, 52, 14);
    addField(model, "Page Total", "N", ".", 3, 13, 12);
    return Model5Text(model);
}

// Each field is picked by its 1-based column, 1–8 in the order of the csvText header. Start and
// Length are 1 for all of them.
std::string delimitedModelText(const std::string& source) {
    AmModel model;
    model.SourceFile = source;
    model.ImportType = "D";
    model.ShowWarnings = false;
    model.Delimiter_FR = ",";
    model.DelimTextQual_FR = "{DQUOTE}";
    addField(model, "Id", "N", ".", 1, 1, 1, 1);
    addField(model, "Customer", "T", "Trim", 1, 1, 1, 2);
    addField(model, "Date", "D", "YMD", 1, 1, 1, 3);
    addField(model, "Amount", "N", ".", 1, 1, 1, 4);
    addField(model, "Qty", "N", ".", 1, 1, 1, 5);
    addField(model, "Code", "T", "Trim", 1, 1, 1, 6);
    addField(model, "City", "T", "Trim", 1, 1, 1, 7);
    addField(model, "Stamp", "D", "YMDHNS", 1, 1, 1, 8);
    return Model5Text(model);
}

void writeFile(const fs::path& file, const std::string& text, int repeat = 1) {
    // Writes to a ".partial" sibling and renames it afterward, so the final name only ever appears
    // once the writing has finished. An interrupted run leaves only the .partial file behind.
    const fs::path partial = file.string() + ".partial";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(partial, std::ios::binary);
        for (int i = 0; i < repeat; ++i)
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out)
            throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, file);
}

// Writes the file unless it is there with the size that writing gives.
void keepOrWrite(const fs::path& file, const std::string& text, int repeat = 1) {
    std::error_code ec;
    // A missing file sets ec. Only the size is compared: a file of the right size but different
    // content is kept.
    if (fs::file_size(file, ec) != text.size() * static_cast<std::uintmax_t>(repeat) || ec)
        writeFile(file, text, repeat);
}

fs::path benchFolder() {
    const char* chosen = std::getenv("AMBREL_BENCH_DIR");
    fs::path folder =
        chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path() / "ambrel-bench";
    // Throws if the folder cannot be created.
    fs::create_directories(folder);
    return folder;
}

ImportBenchFiles makeImportBenchFiles() {
    const fs::path folder = benchFolder();
    ImportBenchFiles files;
    files.fixedModel = (folder / "import-report.amm").string();
    files.report = (folder / "import-report-50MB.txt").string();
    files.delimitedModel = (folder / "import-orders.amm").string();
    files.csv = (folder / "import-orders-500k.csv").string();
    files.hugeReport = (folder / "import-report-1GiB.txt").string();

    // The models are rewritten on every run, even when the data files are kept.
    writeFile(files.fixedModel, fixedModelText("import-report-50MB.txt"));
    writeFile(files.delimitedModel, delimitedModelText("import-orders-500k.csv"));
    Numbers numbers;
    // The report and the four job reports draw from this one sequence in turn, so changing the
    // report's size changes the job reports' content. The job reports start at pages 0, 1000, 2000
    // and 3000.
    keepOrWrite(files.report, reportBlock(numbers, 1, 50 * MB));
    keepOrWrite(files.csv, csvText(500000));
    for (int j = 0; j < 4; ++j) {
        files.jobReports.push_back((folder / fmt::format("import-jobs-{}.txt", j)).string());
        keepOrWrite(files.jobReports.back(), reportBlock(numbers, 1000 * j, 12 * MB));
    }
    // 1 GiB of one 1 MiB block of pages.
    keepOrWrite(files.hugeReport, reportBlock(numbers, 1, 1 << 20), 1024);
    return files;
}

} // namespace

const ImportBenchFiles& importBenchFiles() {
    // A function-local static: it is built on the first call, its initialization is thread-safe,
    // and it is tried again on a later call if building throws.
    static const ImportBenchFiles files = makeImportBenchFiles();
    return files;
}

} // namespace ambrel::bench
