#pragma once

#include <string>
#include <vector>

namespace ambrel::bench {

// The files the import benchmarks read, made once in the benchmark folder
// (see BenchFiles) and reused while their sizes are right; bench/compare runs
// the reference importer on the same files.
struct ImportBenchFiles {
    std::string fixedModel; // header, record and footer marker, 8 fields
    std::string report;     // 50 MB report for the fixed model
    std::string delimitedModel;
    std::string csv;                     // 500 000 lines of 8 values, about 40 MB
    std::vector<std::string> jobReports; // four reports of 12 MB
    std::string hugeReport;              // 1 GiB report
};

const ImportBenchFiles& importBenchFiles();

} // namespace ambrel::bench
