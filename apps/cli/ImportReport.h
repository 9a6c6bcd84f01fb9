#pragma once

#include "import/ImportRunOptions.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace ambrel::cli {

// What the import command tells the user while and after it runs: warnings
// (to the log file, and to stderr up to a count), the progress line when
// stderr is a terminal, and the closing summary.
class ImportReport {
public:
    static constexpr int ShownWarnings = 20;

    ImportReport(bool showWarnings, std::unique_ptr<std::ofstream> log);

    void warning(const import::Warning& warning);
    void progress(const import::Progress& progress);
    // The summary line on stderr (and in the log); ends the progress line.
    void finish(const import::RunSummary& summary);
    void failed(const std::string& message);
    // A line for the user on stderr and in the log.
    void note(const std::string& text);

private:
    double seconds() const;

    bool showWarnings_;
    std::unique_ptr<std::ofstream> log_;
    std::uint64_t warnings_ = 0;
    bool progressShown_ = false;
    bool terminal_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastProgress_{};
};

} // namespace ambrel::cli
