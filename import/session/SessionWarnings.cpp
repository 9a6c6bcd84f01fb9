/*
 * Keeps the run's warnings for a session, up to ImportSession::MaxKeptWarnings, and ties each
 * warning about a known column to the record it affected. add and recordWritten may run on the
 * worker while snapshot runs on the reader, so all three take the mutex.
 */
#include "import/session/SessionWarnings.h"

#include <algorithm>

namespace ambrel::import {

SessionWarnings::SessionWarnings(std::vector<std::string> columns)
    : columns_(std::move(columns)) {}

int SessionWarnings::columnOf(const std::string& field) const {
    if (field.empty())
        return -1;
    const auto found = std::find(columns_.begin(), columns_.end(), field);
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

void SessionWarnings::add(const Warning& warning) {
    std::lock_guard lock(mutex_);
    if (kept_.size() >= ImportSession::MaxKeptWarnings)
        return;
    kept_.push_back(
        ImportWarning{warning.file, warning.line, warning.field, warning.message, warning.text});
    const int column = columnOf(warning.field);
    // since holds the count of records written so far, so the next record written is the first
    // candidate.
    if (column >= 0)
        pending_.push_back({kept_.size() - 1, column, records_});
}

void SessionWarnings::recordWritten(std::span<const std::string> values) {
    std::lock_guard lock(mutex_);
    ++records_;
    std::erase_if(pending_, [&](const Pending& p) {
        const auto column = static_cast<std::size_t>(p.column);
        // A warning goes to the first later record whose value in its column is empty, numbered by
        // the just-incremented records_; after PlacingReach records without one, it is given up.
        if (column < values.size() && values[column].empty()) {
            kept_[p.warning].record = records_;
            kept_[p.warning].column = p.column;
            return true;
        }
        return records_ - p.since >= PlacingReach;
    });
}

std::vector<ImportWarning> SessionWarnings::snapshot() const {
    std::lock_guard lock(mutex_);
    return kept_;
}

} // namespace ambrel::import
