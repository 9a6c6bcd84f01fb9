/*
 * The constructor builds the plan and resolves the source files. run() then reads them into the
 * sink between begin and commit. Files are read in parallel when more than one job and more than
 * one file are given; otherwise they are read one after another, with events passed straight to
 * the output.
 */
#include "import/ImportRun.h"

#include "import/DirectEvents.h"
#include "import/FileImport.h"
#include "import/ParallelImport.h"
#include "import/RecordOutput.h"

#include <ambrel/AmError.h>

#include <numeric>

namespace ambrel::import {

ImportRun::ImportRun(const AmModel& model, RunOptions options)
    : plan_(makeModelPlan(model, options.utf8Sources))
    , options_(std::move(options))
    , sources_(resolveSourceFiles(model, options_.sources)) {}

std::uint64_t ImportRun::totalBytes() const {
    return std::accumulate(sources_.begin(), sources_.end(), std::uint64_t{0},
                           [](std::uint64_t sum, const SourceFile& f) { return sum + f.size; });
}

RunSummary ImportRun::run(RecordSink& sink) {
    RunSummary summary;
    RecordOutput output(plan_, options_, sink, summary);
    const std::uint64_t total = totalBytes();
    auto onBytes = [&](std::uint64_t bytes) {
        summary.bytes += bytes;
        // The total passed is never below the bytes done, so the done count never exceeds the
        // reported total.
        output.progress(summary.bytes, std::max(total, summary.bytes));
    };
    sink.begin(plan_.columns);
    try {
        if (options_.jobs > 1 && sources_.size() > 1) {
            importInParallel(plan_, options_, sources_, output, summary, onBytes);
        } else {
            for (const SourceFile& file : sources_) {
                if (output.stopped())
                    break;
                DirectEvents events(output, file);
                importFile(plan_, options_, file, events, summary.lines, onBytes);
                ++summary.files;
            }
        }
        // A cancel that stopped the run becomes a failure here, so the sink is rolled back instead
        // of committed.
        if (output.cancelled())
            throw AmError(ErrorNumber::ImportFailed, "The import was cancelled.");
        sink.commit();
    } catch (const AmError&) {
        sink.rollback();
        throw;
    } catch (const std::exception& e) {
        sink.rollback();
        throw AmError(ErrorNumber::ImportFailed, e.what());
    }
    return summary;
}

} // namespace ambrel::import
