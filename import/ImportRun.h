#pragma once

#include "import/ImportRunOptions.h"
#include "import/ModelPlan.h"
#include "import/RecordSink.h"
#include "import/SourceFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ambrel {
class AmModel;
}

namespace ambrel::import {

// One import: a model run over its source files into a record sink.
// Constructing it checks the model and every source file, so a caller learns
// of a bad model or source (AmError, ImportFailed) before any output exists,
// and can read the columns before the run starts.
class ImportRun {
public:
    ImportRun(const AmModel& model, RunOptions options);

    const std::vector<Column>& columns() const { return plan_.columns; }
    const std::vector<SourceFile>& sourceFiles() const { return sources_; }
    std::uint64_t totalBytes() const;

    // Begins the sink, writes every record and commits; on any failure or
    // cancellation the sink is rolled back and AmError (ImportFailed) thrown.
    RunSummary run(RecordSink& sink);

private:
    ModelPlan plan_;
    RunOptions options_;
    std::vector<SourceFile> sources_;
};

} // namespace ambrel::import
