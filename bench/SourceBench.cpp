// Source text access against simple and well-known baselines. bench/compare
// runs the pairs side by side and prints their time ratios.
#include "BenchData.h"
#include "model/AmModelMarker.h"
#include "source/AmBuf.h"
#include "source/ConvertDelimited.h"

#include <benchmark/benchmark.h>

// This must be defined before pcre2.h is included, to select the 8-bit code unit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ambrel::bench {
namespace {

// Each iteration times constructing, opening and destroying a fresh AmBuf. Reading Buffer(1999)
// makes the open's result observable.
void openWindow(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        AmBuf buf;
        buf.FileOpen(file, 2000, 0);
        benchmark::DoNotOptimize(buf.Buffer(1999).data());
    }
}

void BM_LineReaderOpen(benchmark::State& state) {
    openWindow(state, benchFiles().report);
}
BENCHMARK(BM_LineReaderOpen);

// The least a line reader can do: one read of the whole file, memchr for the
// line ends, one string per line.
void BM_MemchrSplit(benchmark::State& state) {
    const std::string& file = benchFiles().report;
    for (auto _ : state) {
        // Open and fstat results are not checked; a short read flags the benchmark but the loop
        // still runs.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        ::fstat(fd, &status);
        std::string text(static_cast<std::size_t>(status.st_size), '\0');
        if (::read(fd, text.data(), text.size()) != status.st_size)
            state.SkipWithError("short read");
        ::close(fd);

        std::vector<std::string> lines;
        // Reserves room for 2000 lines only. Any further lines grow the vector, and that growth is
        // part of the timing.
        lines.reserve(2000);
        const char* at = text.data();
        const char* const end = at + text.size();
        while (at < end) {
            const auto* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
            const char* lineEnd = lf ? lf : end;
            // The lineEnd > at test keeps an empty line from reading the byte before it. One
            // trailing '\r' is dropped, so CRLF and LF give the same strings.
            const char* textEnd = lineEnd > at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
            lines.emplace_back(at, textEnd);
            // When there is no '\n', lineEnd is end and at goes one past it, which ends the loop.
            // A file ending in '\n' therefore gives no empty last line.
            at = lineEnd + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_MemchrSplit);

void BM_Open1GiB(benchmark::State& state) {
    openWindow(state, benchFiles().huge);
}
BENCHMARK(BM_Open1GiB);

void BM_Open1MiB(benchmark::State& state) {
    openWindow(state, benchFiles().small);
}
BENCHMARK(BM_Open1MiB);

void BM_MarkerMatch(benchmark::State& state) {
    // Reading the lines and preparing the marker happen outside the timed loop, so only matching
    // is measured.
    const std::vector<std::string> lines = readLines(benchFiles().report);
    AmModelMarker marker;
    marker.Str = InvoiceMarker;
    marker.MatchInit();
    for (auto _ : state) {
        int matches = 0;
        for (const std::string& line : lines)
            matches += marker.Match(line) ? 1 : 0;
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_MarkerMatch);

void BM_StdRegexMatch(benchmark::State& state) {
    const std::vector<std::string> lines = readLines(benchFiles().report);
    // regex_match must cover the whole line, hence the full pattern rather than the prefix.
    const std::regex pattern(InvoiceRegexFull);
    for (auto _ : state) {
        int matches = 0;
        for (const std::string& line : lines)
            matches += std::regex_match(line, pattern) ? 1 : 0;
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_StdRegexMatch);

// PCRE2 with its JIT, anchored at the line start: the prefix decides, so the
// pattern needs no trailing ".*" as std::regex_match does.
void BM_Pcre2JitMatch(benchmark::State& state) {
    const std::vector<std::string> lines = readLines(benchFiles().report);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // PCRE2_ANCHORED allows a match only at offset 0. A failed compile or JIT compile throws out
    // of the benchmark.
    pcre2_code* code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(InvoiceRegexPrefix), PCRE2_ZERO_TERMINATED,
                      PCRE2_ANCHORED, &error, &errorOffset, nullptr);
    if (!code || pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0)
        throw std::runtime_error("PCRE2 cannot compile the pattern");
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    for (auto _ : state) {
        int matches = 0;
        for (const std::string& line : lines)
            matches += pcre2_jit_match(code, reinterpret_cast<PCRE2_SPTR>(line.data()), line.size(),
                                       0, 0, data, nullptr) > 0
                           ? 1
                           : 0;
        benchmark::DoNotOptimize(matches);
    }
    pcre2_match_data_free(data);
    pcre2_code_free(code);
}
BENCHMARK(BM_Pcre2JitMatch);

void BM_ConvertDelimited(benchmark::State& state) {
    const std::vector<std::string> lines = readLines(benchFiles().csv);
    // values and count are reused for every line, so only the first lines pay for growing the
    // vector.
    std::vector<std::string> values;
    std::int16_t count = 0;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            ConvertDelimited(line, ",", "\"", values, count);
            benchmark::DoNotOptimize(values.data());
        }
    }
    // Counts the whole file once per iteration, so the library reports throughput in bytes per
    // second.
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(std::filesystem::file_size(benchFiles().csv)));
}
BENCHMARK(BM_ConvertDelimited);

} // namespace
} // namespace ambrel::bench

BENCHMARK_MAIN();
