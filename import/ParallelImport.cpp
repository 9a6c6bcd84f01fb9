/*
 * Imports many files on several threads while keeping the output in file order. Worker threads run
 * importFile with a BufferedEvents that packs records, warnings and unmatched lines into Batches
 * and queues them on that file's FileChannel. The calling thread walks the files in order: it
 * reads its own share straight to the output, and for each other file it waits on the channel,
 * replays the batches, and at the end rethrows the worker's error or adds its line count.
 * SharedState holds the stop flag, the bytes-read counter and a pool of reusable batches. A reader
 * blocks while its channel holds MaxBufferedBytes or more, until the writer drains it or stop is
 * set.
 */
#include "import/ParallelImport.h"

#include "import/DirectEvents.h"
#include "import/FileImport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <span>
#include <thread>

namespace ambrel::import {

namespace {

// A file's buffer holds at most about this many bytes before its reader waits.
constexpr std::size_t MaxBufferedBytes = 64u << 20;
// A batch is queued once its weight reaches this size, 256 KiB.
constexpr std::size_t BatchBytes = 256u << 10;

// Events of one file in their order; texts packed into one byte buffer.
// A record is there as its values, or, when the output has an encoder, as
// the one text of its encoded bytes.
struct Batch {
    enum class Kind : std::uint8_t { Record, Warning, Unmatched };
    // For records, index is the record kind and firstText the first text in ends. For warnings,
    // index points into warnings. line is used only by unmatched entries.
    struct Entry {
        Kind kind;
        std::size_t index; // record kind, or the warning's index
        std::int64_t line;
        std::size_t firstText;
    };
    std::vector<Entry> entries;
    TextBuffer bytes;
    // Text k runs from ends[k-1], or 0 for k 0, up to ends[k]; values "ab", "" and "c" give ends
    // 2, 2, 3.
    std::vector<std::size_t> ends; // where each text ends in bytes
    std::vector<Warning> warnings;

    // Each event adds the size of one Entry, so a batch of warnings or empty values still grows
    // and gets flushed.
    std::size_t weight() const { return bytes.size() + entries.size() * sizeof(Entry); }
    void clear() {
        entries.clear();
        bytes.clear();
        ends.clear();
        warnings.clear();
    }
};

// There is one channel per file, and mutex guards every member. changed wakes the reader waiting
// for room and the writer waiting for batches or done.
struct FileChannel {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> batches;
    std::size_t queuedBytes = 0;
    bool done = false;
    std::exception_ptr error;
    std::uint64_t lines = 0;
};

struct SharedState {
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> bytesRead{0};

    // Written batches come back here, so their buffers are not allocated
    // (and faulted in) anew for every batch.
    std::mutex spareMutex;
    std::vector<Batch> spare;

    Batch takeBatch() {
        std::lock_guard lock(spareMutex);
        if (spare.empty()) {
            // A batch is flushed once it holds BatchBytes: room for a little
            // more spares it the moves of growing.
            Batch batch;
            batch.bytes.reserve(BatchBytes + BatchBytes / 4);
            return batch;
        }
        Batch batch = std::move(spare.back());
        spare.pop_back();
        return batch;
    }
    void giveBack(Batch&& batch) {
        batch.clear();
        std::lock_guard lock(spareMutex);
        // At most eight spares are kept; a batch beyond that is not pooled.
        if (spare.size() < 8)
            spare.push_back(std::move(batch));
    }
};

class BufferedEvents : public FileEvents {
public:
    BufferedEvents(FileChannel& channel, SharedState& shared, bool keepUnmatchedText,
                   const RecordEncoder* encoder)
        : channel_(channel)
        , shared_(shared)
        , keepUnmatchedText_(keepUnmatchedText)
        , encoder_(encoder)
        , batch_(shared.takeBatch()) {}

    void record(std::vector<std::string>& values, std::size_t recordKind) override {
        // With an encoder, the record is a single text that firstText points to. Without one, each
        // value is its own text, and replay reads that many texts from firstText on.
        batch_.entries.push_back({Batch::Kind::Record, recordKind, 0, batch_.ends.size()});
        if (encoder_ != nullptr) {
            encoder_->encode(values, batch_.bytes);
            batch_.ends.push_back(batch_.bytes.size());
        } else {
            for (const std::string& value : values)
                addText(value);
        }
        flushWhenFull();
    }
    void warning(Warning warning) override {
        batch_.entries.push_back({Batch::Kind::Warning, batch_.warnings.size(), 0, 0});
        batch_.warnings.push_back(std::move(warning));
        flushWhenFull();
    }
    void unmatched(std::int64_t line, std::string_view text) override {
        batch_.entries.push_back({Batch::Kind::Unmatched, 0, line, batch_.ends.size()});
        // An unmatched line always takes a text slot, empty when its text is not kept, so every
        // entry's firstText stays valid.
        addText(keepUnmatchedText_ ? text : std::string_view());
        flushWhenFull();
    }
    bool stopped() const override { return shared_.stop.load(std::memory_order_relaxed); }

    void flush() {
        if (batch_.entries.empty())
            return;
        std::unique_lock lock(channel_.mutex);
        // The limit is checked before the batch is added, so a channel can pass MaxBufferedBytes
        // by one batch. Stop ends the wait so the thread can be joined.
        channel_.changed.wait(lock,
                              [&] { return channel_.queuedBytes < MaxBufferedBytes || stopped(); });
        channel_.queuedBytes += batch_.weight();
        channel_.batches.push_back(std::move(batch_));
        batch_ = shared_.takeBatch();
        lock.unlock();
        // Notifying after unlocking lets the waiting writer take the lock at once.
        channel_.changed.notify_all();
    }

private:
    void addText(std::string_view text) {
        batch_.bytes.append(text);
        batch_.ends.push_back(batch_.bytes.size());
    }
    void flushWhenFull() {
        if (batch_.weight() >= BatchBytes)
            flush();
    }

    FileChannel& channel_;
    SharedState& shared_;
    bool keepUnmatchedText_;
    const RecordEncoder* encoder_;
    Batch batch_;
};

// Files are dealt round: file i is read by thread i % jobs, the writing
// thread being thread 0, so every thread reads ahead while the files of the
// others are written.
bool readByWriter(std::size_t file, unsigned jobs) {
    // With jobs 3, files 0, 3 and 6 go to the calling thread, 1, 4 and 7 to worker 1, and 2, 5 and
    // 8 to worker 2.
    return file % jobs == 0;
}

void readFiles(unsigned worker, const ModelPlan& plan, const RunOptions& options,
               const std::vector<SourceFile>& files, std::vector<FileChannel>& channels,
               SharedState& shared, bool keepUnmatchedText, const RecordEncoder* encoder) {
    for (std::size_t i = worker; i < files.size(); i += options.jobs) {
        if (shared.stop.load())
            return;
        FileChannel& channel = channels[i];
        BufferedEvents events(channel, shared, keepUnmatchedText, encoder);
        std::exception_ptr error;
        std::uint64_t lines = 0;
        try {
            // Bytes read by workers are only added to the shared counter; the writer reports them.
            // When importFile throws, the partial batch is not flushed, but the batches already
            // queued stay and are replayed before the error.
            importFile(plan, options, files[i], events, lines, [&](std::uint64_t bytes) {
                shared.bytesRead.fetch_add(bytes, std::memory_order_relaxed);
            });
            events.flush();
        } catch (...) {
            error = std::current_exception();
        }
        {
            // done, error and lines are set together under the lock. The writer reads them only
            // once no batches are left, and done follows the last flush, so no batch is missed.
            std::lock_guard lock(channel.mutex);
            channel.done = true;
            channel.error = error;
            channel.lines = lines;
        }
        channel.changed.notify_all();
    }
}

// The end of the run of records that starts at entry first.
std::size_t endOfRecords(const std::vector<Batch::Entry>& entries, std::size_t first) {
    // From first 0, the entries Record, Record, Warning give 2.
    std::size_t end = first + 1;
    while (end < entries.size() && entries[end].kind == Batch::Kind::Record)
        ++end;
    return end;
}

// Writes one batch's events.
void replay(const Batch& batch, const SourceFile& file, RecordOutput& output,
            std::vector<std::string>& values, std::size_t columns) {
    values.resize(columns);
    const std::string_view bytes = batch.bytes.view();
    auto textStart = [&](std::size_t k) { return k == 0 ? 0 : batch.ends[k - 1]; };
    auto text = [&](std::size_t k) {
        return bytes.substr(textStart(k), batch.ends[k] - textStart(k));
    };
    const bool encoded = output.encoder() != nullptr;
    for (std::size_t e = 0; e < batch.entries.size(); ++e) {
        const Batch::Entry& entry = batch.entries[e];
        switch (entry.kind) {
        case Batch::Kind::Record:
            // Consecutive encoded records were appended back to back, so one call takes the whole
            // stretch from the first record's start, with the end offset of each record. e then
            // skips to the last record of the run.
            if (encoded) {
                // A run of encoded records is one stretch of bytes.
                const std::size_t end = endOfRecords(batch.entries, e);
                output.encodedRecords(bytes, textStart(entry.firstText),
                                      std::span(batch.ends).subspan(entry.firstText, end - e));
                e = end - 1;
                break;
            }
            // values is reused from record to record, so its strings keep their buffers.
            for (std::size_t c = 0; c < columns; ++c)
                values[c].assign(text(entry.firstText + c));
            output.record(values, entry.index);
            break;
        case Batch::Kind::Warning:
            output.warning(batch.warnings[entry.index]);
            break;
        case Batch::Kind::Unmatched:
            output.unmatched(file.info.full, entry.line, text(entry.firstText));
            break;
        }
    }
}

} // namespace

void importInParallel(const ModelPlan& plan, const RunOptions& options,
                      const std::vector<SourceFile>& files, RecordOutput& output,
                      RunSummary& summary, const std::function<void(std::uint64_t)>& onBytes) {
    // There is one channel per file; those of files read by the calling thread stay unused.
    std::vector<FileChannel> channels(files.size());
    SharedState shared;
    // The writing thread reads too, so jobs - 1 workers read ahead.
    const auto workers =
        static_cast<unsigned>(std::min<std::size_t>(options.jobs - 1, files.size() - 1));
    std::vector<std::jthread> threads;
    // Runs first when this function ends: wakes every waiting reader so the
    // threads can be joined.
    struct StopOnExit {
        SharedState& shared;
        std::vector<FileChannel>& channels;
        ~StopOnExit() {
            shared.stop = true;
            for (FileChannel& channel : channels) {
                std::lock_guard lock(channel.mutex);
                channel.changed.notify_all();
            }
        }
    };
    for (unsigned w = 1; w <= workers; ++w)
        threads.emplace_back(readFiles, w, std::cref(plan), std::cref(options), std::cref(files),
                             std::ref(channels), std::ref(shared), output.wantsUnmatchedText(),
                             output.encoder());
    // Made after threads, so it is destroyed before the jthreads join. Without the stop flag a
    // reader blocked on a full channel would never wake, because readFiles takes no stop token.
    StopOnExit stopOnExit{shared, channels};

    std::vector<std::string> values;
    std::uint64_t reported = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileChannel& channel = channels[i];
        if (readByWriter(i, options.jobs)) {
            // This thread's own file: read straight to the output.
            DirectEvents events(output, files[i]);
            importFile(plan, options, files[i], events, summary.lines, onBytes);
            ++summary.files;
            // Returning runs StopOnExit, which stops and wakes the workers.
            if (output.stopped())
                return;
            continue;
        }
        for (;;) {
            std::unique_lock lock(channel.mutex);
            // The 100 ms timeout lets workers' bytes be reported while this file's channel is
            // still empty.
            channel.changed.wait_for(lock, std::chrono::milliseconds(100),
                                     [&] { return !channel.batches.empty() || channel.done; });
            const std::uint64_t read = shared.bytesRead.load(std::memory_order_relaxed);
            if (read != reported) {
                // The callback runs unlocked, so a worker never waits on it.
                lock.unlock();
                onBytes(read - reported);
                reported = read;
                lock.lock();
            }
            if (!channel.batches.empty()) {
                Batch batch = std::move(channel.batches.front());
                channel.batches.pop_front();
                // The batch is unchanged since it was queued, so its weight is the same amount
                // that flush added.
                channel.queuedBytes -= batch.weight();
                lock.unlock();
                // Wakes this file's reader if it waits for room.
                channel.changed.notify_all();
                replay(batch, files[i], output, values, plan.columns.size());
                shared.giveBack(std::move(batch));
                if (output.stopped())
                    return;
                continue;
            }
            if (channel.done) {
                if (channel.error)
                    std::rethrow_exception(channel.error);
                summary.lines += channel.lines;
                ++summary.files;
                break;
            }
        }
    }
    // Reports what was read since the last report, once all files are written.
    const std::uint64_t read = shared.bytesRead.load();
    if (read != reported)
        onBytes(read - reported);
}

} // namespace ambrel::import
