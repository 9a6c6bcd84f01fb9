#pragma once

#include "import/ImportRunOptions.h"
#include "import/ModelPlan.h"
#include "import/RecordOutput.h"
#include "import/SourceFiles.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ambrel::import {

// Reads up to options.jobs files at once: the calling thread reads the file
// whose turn it is when no worker has taken it, straight to the output, and
// options.jobs - 1 worker threads read ahead. A file read ahead waits with
// its records, warnings and unmatched lines in a bounded buffer until the
// files before it are written, so output reaches the RecordOutput (on the
// calling thread) exactly as a one-file-at-a-time run gives it. A worker's
// failure is rethrown here once its file's turn comes.
void importInParallel(const ModelPlan& plan, const RunOptions& options,
                      const std::vector<SourceFile>& files, RecordOutput& output,
                      RunSummary& summary, const std::function<void(std::uint64_t)>& onBytes);

} // namespace ambrel::import
