/*
 * Passes a run's records, warnings and unmatched lines to the sink and the caller's callbacks, and
 * counts each one in the shared RunSummary. Records arrive in one of two ways: as value vectors
 * through record, which first fills in the RecordNo columns from the running count, or as bytes
 * already encoded by the encoder(). Once the record limit is reached or the caller's cancel flag
 * is set, record, encodedRecords, warning and unmatched drop their input. Only progress keeps
 * reporting after that.
 */
#include "import/RecordOutput.h"

#include "services/Cp1252Utf8.h"

#include <algorithm>
#include <string>

namespace ambrel::import {

RecordOutput::RecordOutput(const ModelPlan& plan, const RunOptions& options, RecordSink& sink,
                           RunSummary& summary)
    : plan_(plan)
    , options_(options)
    , sink_(sink)
    , summary_(summary)
    , encoding_(sink.encoding()) {
    // A RecordNo value depends on the count when the record arrives, so records encoded ahead of
    // time on other threads would carry no number; any record kind with a RecordNo column turns
    // the encoder off.
    const bool numbered = std::any_of(plan.recordNoColumns.begin(), plan.recordNoColumns.end(),
                                      [](const auto& columns) { return !columns.empty(); });
    if (encoding_ != nullptr && !numbered)
        encoder_ = &encoding_->encoder();
}

void RecordOutput::record(std::vector<std::string>& values, std::size_t recordKind) {
    if (stopped())
        return;
    ++summary_.records;
    // The number is the record's 1-based position in the whole run, so the third record gets "3";
    // values must hold every column index listed for recordKind.
    for (const std::size_t column : plan_.recordNoColumns[recordKind])
        values[column] = std::to_string(summary_.records);
    sink_.write(values);
    // A limit of 0 means no limit; the record that reaches the limit is still written, and only
    // later ones are dropped.
    if (options_.limit != 0 && summary_.records >= options_.limit)
        limitReached_ = true;
}

void RecordOutput::encodedRecords(std::string_view bytes, std::size_t begin,
                                  std::span<const std::size_t> ends) {
    if (stopped() || ends.empty())
        return;
    std::size_t taken = ends.size();
    // For example, with limit 10, 8 records so far and 5 ends, taken becomes 2; the bytes up to
    // ends[1] go out and the rest are dropped.
    if (options_.limit != 0 && summary_.records + taken >= options_.limit) {
        taken = static_cast<std::size_t>(options_.limit - summary_.records);
        limitReached_ = true;
    }
    summary_.records += taken;
    // encoding_ is non-null here because encoder() only hands out an encoder when the sink has
    // one.
    encoding_->writeEncoded(bytes.substr(begin, ends[taken - 1] - begin));
}

// Once the limit is reached, what later lines give is not part of the run.
void RecordOutput::warning(const Warning& warning) {
    if (stopped())
        return;
    ++summary_.warnings;
    if (options_.onWarning)
        options_.onWarning(warning);
}

void RecordOutput::unmatched(const std::string& file, std::int64_t line, std::string_view text) {
    if (stopped())
        return;
    ++summary_.unmatchedLines;
    if (options_.onUnmatched)
        options_.onUnmatched(
            UnmatchedLine{file, line, plan_.utf8Sources ? std::string(text) : cp1252ToUtf8(text)});
}

bool RecordOutput::cancelled() const {
    return options_.cancel != nullptr && options_.cancel->load(std::memory_order_relaxed);
}

bool RecordOutput::stopped() const {
    return limitReached_ || cancelled();
}

void RecordOutput::progress(std::uint64_t bytesDone, std::uint64_t bytesTotal) {
    if (options_.onProgress)
        options_.onProgress(Progress{bytesDone, bytesTotal});
}

} // namespace ambrel::import
