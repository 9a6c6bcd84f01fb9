#pragma once

#include "import/FieldValues.h"
#include "import/FileEvents.h"
#include "import/ModelPlan.h"
#include "import/SourceReader.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ambrel::import {

// Makes the records of a fixed model from the lines of one source file:
// each line takes the role of the first marker that matches it; record
// markers make records, header markers hold values for the records that
// follow, footer markers give values to the records made since their last
// match. Keeps only the lines that field offsets reach back and ahead.
class FixedAssembler {
public:
    FixedAssembler(const ModelPlan& plan, const SourceFileInfo& file, FileEvents& events,
                   std::size_t maxPendingRecords);

    void add(const SourceLine& line);
    // After the file's last line: the lines still ahead, then every waiting record.
    void finish();

private:
    struct Pending {
        std::vector<std::string> values;
        std::size_t marker = 0;
    };

    void process(std::int64_t lineNo);
    std::string_view lineAt(std::int64_t lineNo) const;
    // The values of a marker's fields for a match on lineNo, into values.
    void readSection(const MarkerPlan& marker, std::int64_t lineNo,
                     std::vector<std::string>& values);
    void makeRecord(std::size_t marker, std::int64_t lineNo);
    void footer(std::size_t marker, std::int64_t lineNo);
    void releaseReady();
    void release(std::vector<std::string>& values, std::size_t marker);

    const ModelPlan& plan_;
    FileEvents& events_;
    FieldValues values_;
    std::size_t maxPending_;

    // The lines from linesBack before the line being processed to linesAhead
    // after it, by line number masked to the ring's power-of-two size.
    std::vector<std::string> ring_;
    std::size_t ringMask_;
    std::vector<bool> skipped_;
    std::int64_t lastRead_ = 0;
    std::int64_t processed_ = 0;

    std::vector<std::string> held_; // header values, by field
    std::vector<std::string> record_;
    std::vector<std::string> scratch_;
    std::vector<std::size_t> headerMarkers_;
    std::vector<std::size_t> footerMarkers_;

    // Records waiting for footers; sequence numbers count the file's records.
    std::deque<Pending> pending_;
    std::vector<std::vector<std::string>> spare_;
    std::uint64_t pendingBase_ = 0;
    std::uint64_t nextSequence_ = 0;
    std::vector<std::uint64_t>
        firstUnfilled_; // per marker: the first record its footer has not filled
    bool boundWarned_ = false;
};

} // namespace ambrel::import
