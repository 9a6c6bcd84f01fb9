#pragma once

#include <string>
#include <vector>

namespace ambrel::bench {

// The files the source benchmarks read. They are made once in the folder
// named by AMBREL_BENCH_DIR (default: ambrel-bench under the system temp
// folder) and reused by later runs; bench/compare reads them too.
struct BenchFiles {
    std::string report; // 2000 report lines of about 100 bytes, CR LF ends
    std::string small;  // 1 MiB of report lines
    std::string huge;   // 1 GiB of report lines
    std::string csv;    // 2000 lines of 20 qualified and unqualified values
};

const BenchFiles& benchFiles();

// The lines of a file, without their line ends.
std::vector<std::string> readLines(const std::string& file);

// The fixed-model marker the match benchmarks use and regular expressions
// that accept the same lines.
inline constexpr const char* InvoiceMarker = "Invoice #####   ?\?/?\?/##";
inline constexpr const char* InvoiceRegexFull = "Invoice [0-9]{5}...[^ ]{2}/[^ ]{2}/[0-9]{2}.*";
inline constexpr const char* InvoiceRegexPrefix = "Invoice [0-9]{5}...[^ ]{2}/[^ ]{2}/[0-9]{2}";

} // namespace ambrel::bench
