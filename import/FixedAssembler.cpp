/*
 * Each line is processed only once linesAhead later lines have been read, so its fields can read
 * lines on either side of it. A processed line goes to the first marker that matches it. Record
 * markers start from the held header values and add their own fields, and header markers refresh
 * the held values. When the model has footer markers, records wait in pending_ in file order and
 * leave once every footer marker has filled them, or once the queue grows past its bound.
 */
#include "import/FixedAssembler.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <limits>

namespace ambrel::import {

FixedAssembler::FixedAssembler(const ModelPlan& plan, const SourceFileInfo& file,
                               FileEvents& events, std::size_t maxPendingRecords)
    : plan_(plan)
    , events_(events)
    , values_(plan, file, events)
    , maxPending_(std::max<std::size_t>(maxPendingRecords, 1))
    , ring_(std::bit_ceil(static_cast<std::size_t>(plan.linesBack + plan.linesAhead + 1)))
    , ringMask_(ring_.size() - 1)
    , skipped_(ring_.size(), false)
    , held_(plan.fields.size())
    , record_(plan.fields.size())
    , scratch_(plan.fields.size())
    , firstUnfilled_(plan.markers.size(), 0) {
    for (std::size_t m = 0; m < plan.markers.size(); ++m) {
        if (plan.markers[m].role == MarkerRole::Header)
            headerMarkers_.push_back(m);
        else if (plan.markers[m].role == MarkerRole::Footer)
            footerMarkers_.push_back(m);
    }
}

void FixedAssembler::add(const SourceLine& line) {
    lastRead_ = line.number;
    const std::size_t slot = static_cast<std::size_t>(line.number) & ringMask_;
    ring_[slot].assign(line.text);
    skipped_[slot] = line.tooLong;
    const std::int64_t ready = line.number - plan_.linesAhead;
    if (ready >= 1)
        process(ready);
}

void FixedAssembler::finish() {
    // Processes the last lines, which never got linesAhead lines after them; lineAt gives empty
    // text for lines past the end.
    for (std::int64_t n = processed_ + 1; n <= lastRead_ && !events_.stopped(); ++n)
        process(n);
    while (!pending_.empty() && !events_.stopped()) {
        Pending& front = pending_.front();
        release(front.values, front.marker);
        spare_.push_back(std::move(front.values));
        pending_.pop_front();
        ++pendingBase_;
    }
}

std::string_view FixedAssembler::lineAt(std::int64_t lineNo) const {
    // Line numbers before 1 or after the last line read give empty text, so offsets at the file's
    // edges yield empty columns.
    if (lineNo < 1 || lineNo > lastRead_)
        return {};
    return ring_[static_cast<std::size_t>(lineNo) & ringMask_];
}

void FixedAssembler::process(std::int64_t lineNo) {
    processed_ = lineNo;
    const std::size_t slot = static_cast<std::size_t>(lineNo) & ringMask_;
    // A line too long to keep matches no marker and is not reported as unmatched; the reading loop
    // has already warned about it.
    if (skipped_[slot])
        return;
    const std::string& text = ring_[slot];
    for (std::size_t m = 0; m < plan_.markers.size(); ++m) {
        const MarkerPlan& marker = plan_.markers[m];
        if (!marker.marker.Match(text))
            continue;
        switch (marker.role) {
        case MarkerRole::Record:
            makeRecord(m, lineNo);
            break;
        case MarkerRole::Header:
            readSection(marker, lineNo, held_);
            break;
        case MarkerRole::Footer:
            footer(m, lineNo);
            break;
        }
        return;
    }
    events_.unmatched(lineNo, text);
}

void FixedAssembler::readSection(const MarkerPlan& marker, std::int64_t lineNo,
                                 std::vector<std::string>& values) {
    for (const std::size_t f : marker.fields) {
        const FieldPlan& field = plan_.fields[f];
        if (field.kind == FieldKind::Variable) {
            values_.variable(f, lineNo, values[f]);
            continue;
        }
        // A field may read from a line before or after the match, and convert gets that line's
        // number so its warnings name it.
        const std::int64_t source = lineNo + field.lineOffset;
        values_.convert(f, columnsOf(lineAt(source), field.start, field.length, plan_.utf8Sources),
                        source, values[f]);
    }
}

void FixedAssembler::makeRecord(std::size_t marker, std::int64_t lineNo) {
    std::vector<std::string>* values = &record_;
    if (!footerMarkers_.empty()) {
        pending_.emplace_back();
        if (!spare_.empty()) {
            pending_.back().values = std::move(spare_.back());
            spare_.pop_back();
        }
        pending_.back().marker = marker;
        values = &pending_.back().values;
        values->resize(plan_.fields.size());
    }
    for (std::string& value : *values)
        value.clear();
    // Each record starts with the latest held header values; readSection then sets only this
    // marker's own fields.
    for (const std::size_t h : headerMarkers_) {
        for (const std::size_t f : plan_.markers[h].fields)
            (*values)[f] = held_[f];
    }
    readSection(plan_.markers[marker], lineNo, *values);
    if (footerMarkers_.empty()) {
        release(*values, marker);
        return;
    }
    ++nextSequence_;
    // Past the bound, the oldest record is written with whatever footer values it has so far; the
    // warning comes only once per file.
    if (pending_.size() > maxPending_) {
        if (!boundWarned_) {
            boundWarned_ = true;
            values_.warn(lineNo, {},
                         fmt::format("more than {} records wait for a footer; they are written "
                                     "with empty footer values",
                                     maxPending_),
                         {});
        }
        Pending& front = pending_.front();
        release(front.values, front.marker);
        spare_.push_back(std::move(front.values));
        pending_.pop_front();
        ++pendingBase_;
    }
}

void FixedAssembler::footer(std::size_t marker, std::int64_t lineNo) {
    readSection(plan_.markers[marker], lineNo, scratch_);
    // Fills the records made since this marker's last match that are still waiting, skipping
    // records the bound already released. E.g. with pendingBase_ 10, firstUnfilled_ 8 and
    // nextSequence_ 13, records 10, 11 and 12 get the values.
    const std::uint64_t from = std::max(firstUnfilled_[marker], pendingBase_);
    for (std::uint64_t s = from; s < nextSequence_; ++s) {
        std::vector<std::string>& values =
            pending_[static_cast<std::size_t>(s - pendingBase_)].values;
        for (const std::size_t f : plan_.markers[marker].fields)
            values[f] = scratch_[f];
    }
    firstUnfilled_[marker] = nextSequence_;
    releaseReady();
}

void FixedAssembler::releaseReady() {
    // A record may leave only when every footer marker has passed it, so the ready point is the
    // smallest firstUnfilled_, and records leave in order.
    std::uint64_t ready = std::numeric_limits<std::uint64_t>::max();
    for (const std::size_t m : footerMarkers_)
        ready = std::min(ready, firstUnfilled_[m]);
    while (!pending_.empty() && pendingBase_ < ready) {
        Pending& front = pending_.front();
        release(front.values, front.marker);
        spare_.push_back(std::move(front.values));
        pending_.pop_front();
        ++pendingBase_;
    }
}

void FixedAssembler::release(std::vector<std::string>& values, std::size_t marker) {
    if (events_.stopped())
        return;
    values_.repeat(values);
    events_.record(values, marker);
}

} // namespace ambrel::import
