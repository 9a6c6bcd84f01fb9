/*
 * Passes each event of one source file straight on to the RecordOutput it was built with, adding
 * the file's full name to unmatched lines, and asks that output whether to stop. It holds only
 * references, so the output and the file must outlive it.
 */
#pragma once

#include "import/FileEvents.h"
#include "import/RecordOutput.h"
#include "import/SourceFiles.h"

namespace ambrel::import {

// A file's events straight to the output, on the thread that writes it.
class DirectEvents : public FileEvents {
public:
    DirectEvents(RecordOutput& output, const SourceFile& file)
        : output_(output)
        , file_(file) {}

    void record(std::vector<std::string>& values, std::size_t recordKind) override {
        output_.record(values, recordKind);
    }
    void warning(Warning warning) override { output_.warning(warning); }
    void unmatched(std::int64_t line, std::string_view text) override {
        output_.unmatched(file_.info.full, line, text);
    }
    bool stopped() const override { return output_.stopped(); }

private:
    RecordOutput& output_;
    const SourceFile& file_;
};

} // namespace ambrel::import
