#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ambrel::import {

// Hands records from a run on a worker thread to a reader that takes them one
// at a time. At most capacity records wait, so a reader that stops reading
// stops the run instead of filling memory.
class RecordQueue {
public:
    explicit RecordQueue(std::size_t capacity);

    // Worker side. Waits while the queue is full; false once the reader closed it.
    bool push(std::vector<std::string> values);
    // The run ended: after the waiting records the reader learns of the end,
    // or of the failure given.
    void finish(std::optional<std::string> failure);

    // Reader side. The next record into values; false at the end. Throws
    // AmError (ImportFailed) with the run's failure.
    bool pop(std::vector<std::string>& values);
    // The reader is gone: a waiting push gives up.
    void close();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<std::string>> records_;
    std::size_t capacity_;
    bool finished_ = false;
    bool closed_ = false;
    std::optional<std::string> failure_;
};

} // namespace ambrel::import
