/*
 * Collects what an import run tells the user. warning counts and logs each warning, and prints
 * only the first ShownWarnings when shown. progress redraws one stderr line, only on a terminal
 * and at most every 200 ms. note, failed and finish first erase that line with "\r\033[K", so
 * their text does not mix with it.
 */
#include "ImportReport.h"

#include "import/WarningLine.h"

#include <fmt/format.h>

#include <iostream>

#include <unistd.h>

namespace ambrel::cli {

ImportReport::ImportReport(bool showWarnings, std::unique_ptr<std::ofstream> log)
    : showWarnings_(showWarnings)
    , log_(std::move(log))
    , terminal_(::isatty(STDERR_FILENO) == 1) {}

double ImportReport::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ImportReport::warning(const import::Warning& warning) {
    ++warnings_;
    const std::string line = import::warningLine(warning);
    if (log_)
        *log_ << "warning: " << line << '\n';
    // With 25 warnings, 20 are printed here and finish adds "... and 5 more warnings".
    if (showWarnings_ && warnings_ <= ShownWarnings) {
        if (progressShown_)
            std::cerr << "\r\033[K";
        std::cerr << "warning: " << line << '\n';
    }
}

void ImportReport::progress(const import::Progress& progress) {
    if (!terminal_)
        return;
    const auto now = std::chrono::steady_clock::now();
    // lastProgress_ starts at the clock's epoch, so the first call always draws.
    if (now - lastProgress_ < std::chrono::milliseconds(200))
        return;
    lastProgress_ = now;
    const double elapsed = seconds();
    // For example 50e6 bytes in 10 s gives 5 MB/s, and with 150e6 bytes in total there are 100e6 /
    // 5e6 = 20 s left.
    const double rate = elapsed > 0 ? static_cast<double>(progress.bytesDone) / elapsed : 0;
    const double left =
        rate > 0 ? static_cast<double>(progress.bytesTotal - progress.bytesDone) / rate : 0;
    std::cerr << fmt::format("\r\033[K{:.1f} of {:.1f} MB, {:.1f} MB/s, {:.0f} s left",
                             static_cast<double>(progress.bytesDone) / 1e6,
                             static_cast<double>(progress.bytesTotal) / 1e6, rate / 1e6, left)
              << std::flush;
    progressShown_ = true;
}

void ImportReport::finish(const import::RunSummary& summary) {
    if (progressShown_)
        std::cerr << "\r\033[K";
    if (showWarnings_ && warnings_ > ShownWarnings)
        std::cerr << fmt::format("... and {} more warnings\n", warnings_ - ShownWarnings);
    // Time is measured from the report's construction, and a zero elapsed time gives 0 MB/s
    // instead of a division by zero.
    const double elapsed = seconds();
    const std::string line = fmt::format(
        "files {}, lines {}, records {}, unmatched lines {}, warnings {}, {:.2f} s, {:.1f} MB/s",
        summary.files, summary.lines, summary.records, summary.unmatchedLines, summary.warnings,
        elapsed, elapsed > 0 ? static_cast<double>(summary.bytes) / 1e6 / elapsed : 0.0);
    std::cerr << line << '\n';
    if (log_)
        *log_ << line << '\n';
}

void ImportReport::failed(const std::string& message) {
    if (progressShown_)
        std::cerr << "\r\033[K";
    std::cerr << "ambrel-model: " << message << '\n';
    if (log_)
        *log_ << "failed: " << message << '\n';
}

void ImportReport::note(const std::string& text) {
    if (progressShown_)
        std::cerr << "\r\033[K";
    std::cerr << "ambrel-model: " << text << '\n';
    if (log_)
        *log_ << text << '\n';
}

} // namespace ambrel::cli
