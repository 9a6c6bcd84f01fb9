#pragma once

#include "import/ImportRunOptions.h"
#include "import/ModelPlan.h"
#include "import/RecordSink.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel::import {

// The end of a run that every file's records, warnings and unmatched lines
// reach in source order: numbers the records, applies the limit, counts,
// and hands everything to the sink and the caller's callbacks.
class RecordOutput {
public:
    RecordOutput(const ModelPlan& plan, const RunOptions& options, RecordSink& sink,
                 RunSummary& summary);

    void record(std::vector<std::string>& values, std::size_t recordKind);
    void warning(const Warning& warning);
    void unmatched(const std::string& file, std::int64_t line, std::string_view text);
    bool wantsUnmatchedText() const { return static_cast<bool>(options_.onUnmatched); }
    // True once the limit is reached or the caller cancelled.
    bool stopped() const;
    bool cancelled() const;
    void progress(std::uint64_t bytesDone, std::uint64_t bytesTotal);

private:
    const ModelPlan& plan_;
    const RunOptions& options_;
    RecordSink& sink_;
    RunSummary& summary_;
    bool limitReached_ = false;
};

} // namespace ambrel::import
