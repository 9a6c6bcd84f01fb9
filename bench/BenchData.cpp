/*
 * Generates the benchmark input files from a fixed-seed generator, so every run writes the same
 * bytes. Report lines and CSV lines are built as strings, then written to a ".partial" file that
 * is renamed into place. benchFiles builds the set once per process. The 1 GiB file is 1024 copies
 * of the 1 MiB text and is kept across runs while its size is right.
 */
#include "BenchData.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace ambrel::bench {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t MiB = 1024 * 1024;

// A small deterministic generator, so every run reads the same bytes.
class Numbers {
public:
    // Linear congruential step over 64 bits; the result takes the state's upper 31 bits and
    // reduces them below `below`, which must not be 0.
    unsigned next(unsigned below) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state_ >> 33) % below;
    }

private:
    // Fixed seed: each new Numbers repeats the same sequence, so reportText and reportLines begin
    // with the same lines.
    std::uint64_t state_ = 42;
};

// One report line of about 100 characters; every tenth is an invoice header
// that InvoiceMarker matches.
std::string reportLine(Numbers& numbers, int lineNumber) {
    if (lineNumber % 10 == 0)
        return fmt::format("Invoice {:05}   {:02}/{:02}/{:02}  Customer {:<24} Terms NET{:02}  "
                           "Branch {:04}      Page {:3}",
                           numbers.next(100000), 1 + numbers.next(28), 1 + numbers.next(12),
                           numbers.next(100), fmt::format("ACME {}", numbers.next(1000)),
                           numbers.next(60), numbers.next(10000), lineNumber / 10);
    return fmt::format("   Item {:04}  Widget type {:c}   qty {:5}   price {:8}.{:02}  "
                       "warehouse {:<14} lot {:06}",
                       numbers.next(10000), static_cast<char>('A' + numbers.next(26)),
                       numbers.next(1000), numbers.next(100000), numbers.next(100),
                       fmt::format("north-{}", numbers.next(50)), numbers.next(1000000));
}

std::string reportText(std::size_t minimumBytes) {
    Numbers numbers;
    std::string text;
    // Stops after the first line that reaches minimumBytes, so the text can exceed it by up to one
    // line and its CR LF.
    for (int i = 0; text.size() < minimumBytes; ++i) {
        text += reportLine(numbers, i);
        text += "\r\n";
    }
    return text;
}

std::string reportLines(int count) {
    Numbers numbers;
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += reportLine(numbers, i);
        text += "\r\n";
    }
    return text;
}

// Exactly 1 MiB of whole report lines: the last line is padded to fit.
std::string reportMebibyte() {
    // The text ends at or just past 1,048,376 bytes. Resize pads it with dots to 1,048,574, and
    // the CR LF then makes exactly 1,048,576.
    std::string text = reportText(MiB - 200);
    text.resize(MiB - 2, '.');
    return text + "\r\n";
}

std::string csvValue(Numbers& numbers, int column) {
    // Five kinds of value cycle over the columns. Columns 1 and 3 are quoted: one holds a comma,
    // the other doubled quotes.
    switch (column % 5) {
    case 0:
        return std::to_string(numbers.next(1000000));
    case 1:
        return fmt::format("\"Smith, {}\"", static_cast<char>('A' + numbers.next(26)));
    case 2:
        return fmt::format("word{}", numbers.next(100));
    case 3:
        return fmt::format("\"say \"\"hi\"\" {}\"", numbers.next(10));
    default:
        return fmt::format("{}.{:02}", numbers.next(10000), numbers.next(100));
    }
}

std::string csvLines(int count) {
    Numbers numbers;
    std::string text;
    for (int i = 0; i < count; ++i) {
        for (int column = 0; column < 20; ++column) {
            if (column > 0)
                text += ',';
            text += csvValue(numbers, column);
        }
        text += "\r\n";
    }
    return text;
}

void writeFile(const fs::path& file, const std::string& text, int repeat = 1) {
    // The final name appears only after a complete write, so an interrupted run never leaves a
    // wrong-sized file that hasSize could accept. The inner block closes the stream before the
    // rename. A write failure throws and leaves the partial file behind.
    const fs::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        for (int i = 0; i < repeat; ++i)
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out)
            throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, file);
}

bool hasSize(const fs::path& file, std::uintmax_t size) {
    std::error_code ec;
    // With the error_code overload, a missing file sets ec and returns the all-ones value, so the
    // ec test makes it count as absent.
    return fs::file_size(file, ec) == size && !ec;
}

fs::path benchFolder() {
    const char* chosen = std::getenv("AMBREL_BENCH_DIR");
    // An empty AMBREL_BENCH_DIR counts as unset.
    fs::path folder =
        chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path() / "ambrel-bench";
    fs::create_directories(folder);
    return folder;
}

BenchFiles makeBenchFiles() {
    const fs::path folder = benchFolder();
    // The initializers follow the field order of BenchFiles: report, small, huge, csv.
    const BenchFiles files{
        (folder / "report-2000.txt").string(), (folder / "report-1MiB.txt").string(),
        (folder / "report-1GiB.txt").string(), (folder / "values-2000.csv").string()};
    // These three are rewritten on every process start; only the huge file is reused.
    writeFile(files.report, reportLines(2000));
    writeFile(files.csv, csvLines(2000));
    const std::string mebibyte = reportMebibyte();
    writeFile(files.small, mebibyte);
    // Written once: later runs reuse the file when its size is right.
    if (!hasSize(files.huge, 1024 * MiB))
        writeFile(files.huge, mebibyte, 1024);
    return files;
}

} // namespace

const BenchFiles& benchFiles() {
    // Built on the first call; later calls return the same files without writing again.
    static const BenchFiles files = makeBenchFiles();
    return files;
}

std::vector<std::string> readLines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Strips the CR of a CR LF end. A last line without a newline is still returned. A file
        // that cannot be opened gives an empty vector.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace ambrel::bench
