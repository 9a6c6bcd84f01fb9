/*
 * Bounded hand-over between one run and one reader, with all state under one mutex and one
 * condition variable that both sides wait on; hence notify_all after each change.
 */
#include "import/session/RecordQueue.h"

#include <ambrel/AmError.h>

namespace ambrel::import {

RecordQueue::RecordQueue(std::size_t capacity)
    : capacity_(capacity) {}

bool RecordQueue::push(std::vector<std::string> values) {
    std::unique_lock lock(mutex_);
    // With capacity 256, the 257th push waits until a pop frees a place or close is called.
    changed_.wait(lock, [&] { return closed_ || records_.size() < capacity_; });
    if (closed_)
        return false;
    records_.push_back(std::move(values));
    changed_.notify_all();
    return true;
}

void RecordQueue::finish(std::optional<std::string> failure) {
    std::lock_guard lock(mutex_);
    finished_ = true;
    failure_ = std::move(failure);
    changed_.notify_all();
}

bool RecordQueue::pop(std::vector<std::string>& values) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_ || !records_.empty(); });
    // Waiting records are handed out before the end or the failure is reported.
    if (!records_.empty()) {
        values = std::move(records_.front());
        records_.pop_front();
        changed_.notify_all();
        return true;
    }
    if (failure_)
        throw AmError(ErrorNumber::ImportFailed, *failure_);
    return false;
}

void RecordQueue::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    records_.clear();
    changed_.notify_all();
}

} // namespace ambrel::import
