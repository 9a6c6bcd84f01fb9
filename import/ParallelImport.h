#pragma once

#include "import/ImportRunOptions.h"
#include "import/ModelPlan.h"
#include "import/RecordOutput.h"
#include "import/SourceFiles.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ambrel::import {

// Reads up to options.jobs files at once. Files are dealt round: file i is
// read by thread i % jobs, thread 0 being the calling thread, which reads its
// files straight to the output; the jobs - 1 workers read theirs ahead into
// bounded buffers that wait until the files before them are written. So
// output reaches the RecordOutput (on the calling thread) exactly as a
// one-file-at-a-time run gives it. A worker's failure is rethrown here once
// its file's turn comes.
void importInParallel(const ModelPlan& plan, const RunOptions& options,
                      const std::vector<SourceFile>& files, RecordOutput& output,
                      RunSummary& summary, const std::function<void(std::uint64_t)>& onBytes);

} // namespace ambrel::import
