#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ambrel::import {

// Whether the first line of a delimited file holds the field names.
enum class HeaderLine {
    Auto, // skipped when its values equal the field names
    Skip,
    Keep,
};

// A problem that did not stop the run. Texts are UTF-8, like the records;
// line is 0 when the warning is about no particular line.
struct Warning {
    std::string file;
    std::int64_t line = 0;
    std::string field;
    std::string message;
    std::string text; // the raw text concerned, or empty
};

// A line of a fixed-model source that no marker matched (text in UTF-8).
struct UnmatchedLine {
    std::string file;
    std::int64_t line = 0;
    std::string text;
};

struct Progress {
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;
};

struct RunSummary {
    std::size_t files = 0;
    std::uint64_t lines = 0;
    std::uint64_t records = 0;
    std::uint64_t unmatchedLines = 0;
    std::uint64_t warnings = 0;
    std::uint64_t bytes = 0;
};

// Limits that keep a run's memory bounded whatever its sources hold.
inline constexpr std::size_t DefaultMaxLineLength = 16 * 1024 * 1024;
inline constexpr std::size_t DefaultMaxPendingRecords = 1'000'000;

struct RunOptions {
    // The files to read instead of the model's own source file list.
    std::vector<std::string> sources;
    HeaderLine header = HeaderLine::Auto;
    // Read the sources as UTF-8 (columns count characters) instead of
    // Windows-1252 (one byte is one column).
    bool utf8Sources = false;
    // Write at most this many records (0: no limit).
    std::uint64_t limit = 0;
    // Files read at the same time; the output is the same for any number.
    unsigned jobs = 1;
    std::size_t maxLineLength = DefaultMaxLineLength;
    // Records waiting for a footer beyond this many are written with empty
    // footer values.
    std::size_t maxPendingRecords = DefaultMaxPendingRecords;

    // Called on the thread that runs the import, in source order.
    std::function<void(const Warning&)> onWarning;
    // Unmatched lines are always counted; this receives them when set.
    std::function<void(const UnmatchedLine&)> onUnmatched;
    std::function<void(const Progress&)> onProgress;
    // Set from any thread to stop the run; the sink is then rolled back.
    const std::atomic<bool>* cancel = nullptr;
};

} // namespace ambrel::import
