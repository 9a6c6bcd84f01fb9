#pragma once

#include "import/EncodingSink.h"
#include "import/ImportRunOptions.h"
#include "import/ModelPlan.h"
#include "import/RecordSink.h"

#include <cstdint>
#include <span>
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
    // The encoder that records may be encoded with before they reach the
    // output, on any thread: the sink's, when the output adds nothing to a
    // record (no RecordNo column); else null.
    const RecordEncoder* encoder() const { return encoder_; }
    // Records that encoder() made: bytes holds them whole from begin on,
    // record i ending at ends[i]. Takes as many as the limit leaves room for.
    void encodedRecords(std::string_view bytes, std::size_t begin,
                        std::span<const std::size_t> ends);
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
    EncodingSink* encoding_ = nullptr;
    const RecordEncoder* encoder_ = nullptr;
    bool limitReached_ = false;
};

} // namespace ambrel::import
