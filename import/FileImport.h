#pragma once

#include "import/FileEvents.h"
#include "import/ImportRunOptions.h"
#include "import/ModelPlan.h"
#include "import/SourceFiles.h"

#include <cstdint>
#include <functional>

namespace ambrel::import {

// Reads one source file through the assembler of the model's kind into
// events; counts its lines into lines and reports each block's bytes to
// onBytes. Stops early once events are stopped.
void importFile(const ModelPlan& plan, const RunOptions& options, const SourceFile& file,
                FileEvents& events, std::uint64_t& lines,
                const std::function<void(std::uint64_t)>& onBytes);

} // namespace ambrel::import
