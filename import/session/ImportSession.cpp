/*
 * Runs an import described by a designer's model in one of two ways. readRecord pulls records one
 * at a time while the run feeds a bounded RecordQueue from a worker thread; runToDestination sends
 * the whole run to the model's database. startOnce lets a session do only one of these, and only
 * once. Warnings go to SessionWarnings, which warnings() copies at any time. The log file and the
 * progress callback are used only in destination mode, and cancel sets the flag the run checks and
 * closes the queue.
 */
#include <ambrel/ImportSession.h>

#include "component/DesignerModel.h"
#include "import/ImportRun.h"
#include "import/WarningLine.h"
#include "import/destinations/ModelDestination.h"
#include "import/session/RecordQueue.h"
#include "import/session/SessionWarnings.h"
#include "model/AmModel.h"
#include "services/Cp1252Utf8.h"
#include "services/FileMatch.h"

#include <ambrel/Ambrel.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace ambrel {

namespace {

// Records a reader may leave waiting before the run pauses for it.
constexpr std::size_t QueuedRecords = 256;

std::vector<std::string> columnNames(const std::vector<ambrel::import::Column>& columns) {
    std::vector<std::string> names;
    for (const ambrel::import::Column& column : columns)
        names.push_back(column.name);
    return names;
}

// Hands each record to the reader's queue, after the warnings it settles.
class ReadingSink : public ambrel::import::RecordSink {
public:
    ReadingSink(ambrel::import::RecordQueue& queue, ambrel::import::SessionWarnings& warnings)
        : queue_(queue)
        , warnings_(warnings) {}

    void begin(const std::vector<ambrel::import::Column>&) override {}
    void write(std::span<const std::string> values) override {
        // The record is counted for warning placement before it is queued, so warnings are placed
        // on it even when the push then fails.
        warnings_.recordWritten(values);
        // The span does not own its strings, so they are copied into the queue; a false push means
        // the queue was closed, and the throw unwinds the run so the worker hands its message to
        // finish.
        if (!queue_.push(std::vector<std::string>(values.begin(), values.end())))
            throw AmError(ErrorNumber::ImportFailed, "The import was cancelled.");
    }
    void commit() override {}
    void rollback() noexcept override {}

private:
    ambrel::import::RecordQueue& queue_;
    ambrel::import::SessionWarnings& warnings_;
};

// The model's log file as the file system takes it, a relative name from the
// model file's folder; empty when the model names none.
std::string logFileOf(const AmModel& model) {
    if (model.LogFile.empty())
        return {};
    const std::filesystem::path file = NativePath(model.LogFile);
    // An absolute name, or a model with no file of its own, is taken as given.
    if (file.is_absolute() || model.ModelFile.empty())
        return file.string();
    return (std::filesystem::path(NativePath(model.ModelFile)).parent_path() / file).string();
}

ambrel::import::DestinationOverrides overridesOf(const ImportSessionOptions& options) {
    ambrel::import::DestinationOverrides overrides;
    overrides.sqliteFile = options.databaseFile;
    overrides.connInfo = options.connection;
    if (options.table)
        overrides.table = cp1252ToUtf8(*options.table);
    overrides.append = options.append;
    return overrides;
}

} // namespace

// A nested class takes the exported visibility of the public class around it;
// nothing of the session's inside leaves the library.
class __attribute__((visibility("hidden"))) ImportSession::Impl {
public:
    // Members are built in declaration order: options_ and cancelled_ precede run_ because
    // runOptions reads them, and columns_ precedes warnings_.
    Impl(const Ambrel& designer, ImportSessionOptions options)
        : options_(std::move(options))
        , run_(modelOf(designer), runOptions())
        , columns_(columnNames(run_.columns()))
        , warnings_(columns_)
        , queue_(QueuedRecords) {
        model_.CopyFrom(modelOf(designer));
    }

    // The worker is stopped and joined before any member it uses is destroyed; a std::thread still
    // joinable at destruction would end the program.
    ~Impl() { stopReading(); }

    ambrel::import::RunOptions runOptions() {
        ambrel::import::RunOptions run;
        run.sources = options_.sourceFiles;
        run.cancel = &cancelled_;
        // The run calls these callbacks, on the worker thread in reading mode, where log_ and
        // onProgress_ stay unset because only runToDestination sets them.
        run.onWarning = [this](const ambrel::import::Warning& w) {
            warnings_.add(w);
            if (log_)
                *log_ << "warning: " << ambrel::import::warningLine(w) << '\n';
        };
        run.onProgress = [this](const ambrel::import::Progress& p) {
            if (onProgress_)
                onProgress_(ImportProgress{p.bytesDone, p.bytesTotal});
        };
        return run;
    }

    void startOnce(bool reading) {
        if (started_)
            throw AmError(ErrorNumber::ImportFailed,
                          reading ? "The import was run already; open a new one to read it."
                                  : "The import was read already; open a new one to run it.");
        started_ = true;
    }

    bool readRecord(std::vector<std::string>& values) {
        // Records the run made before the cancel are not handed out either.
        if (cancelled_)
            throw AmError(ErrorNumber::ImportFailed, "The import was cancelled.");
        // The first read starts the worker; later reads only take from the queue.
        if (!reading_) {
            startOnce(true);
            reading_ = true;
            worker_ = std::thread([this] {
                ReadingSink sink(queue_, warnings_);
                try {
                    run_.run(sink);
                    // A finish without failure lets pop report the end after the queued records;
                    // any exception, the cancel throw included, becomes the failure text that pop
                    // throws.
                    queue_.finish(std::nullopt);
                } catch (const std::exception& e) {
                    queue_.finish(e.what());
                }
            });
        }
        // Blocks until a record, the end or a failure arrives.
        return queue_.pop(values);
    }

    ImportSummary runToDestination(std::function<void(const ImportProgress&)> onProgress) {
        startOnce(false);
        onProgress_ = std::move(onProgress);
        const std::string logName = logFileOf(model_);
        // The log is appended to; when it cannot be opened, logging is dropped and the summary
        // names no log file.
        if (!logName.empty()) {
            log_ = std::make_unique<std::ofstream>(logName, std::ios::app | std::ios::binary);
            if (!*log_)
                log_.reset();
        }
        const auto start = std::chrono::steady_clock::now();
        try {
            ambrel::import::ModelDestination destination =
                ambrel::import::openModelDestination(model_, overridesOf(options_));
            for (const std::string& note : destination.notes)
                logLine("note: " + note);
            ambrel::import::DatabaseSink* sink = destination.sink.get();
            // The sink is owned by destination, which lives to the end of this block, so the raw
            // pointer stays valid for the run and the summary.
            const ambrel::import::RunSummary done = run_.run(*sink);
            // The two empty members, the log file and the notes, are filled in below once the
            // summary line is logged.
            ImportSummary summary{done.files,
                                  done.lines,
                                  done.records,
                                  done.unmatchedLines,
                                  done.warnings,
                                  done.bytes,
                                  sink->description(),
                                  sink->rowsWritten(),
                                  {},
                                  {}};
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            logLine(fmt::format("{}: files {}, lines {}, records {}, rows written {}, unmatched "
                                "lines {}, warnings {}, {:.2f} s",
                                summary.destination, summary.files, summary.lines, summary.records,
                                summary.rowsWritten, summary.unmatchedLines, summary.warnings,
                                seconds));
            if (log_)
                summary.logFile = logName;
            // The notes were logged above, so they can be moved out now.
            summary.notes = std::move(destination.notes);
            return summary;
        } catch (const std::exception& e) {
            // A failure is logged, then passed on to the caller unchanged.
            logLine(std::string("failed: ") + e.what());
            throw;
        }
    }

    void logLine(const std::string& line) {
        // Each line is flushed so the log keeps it even if the process stops afterwards.
        if (log_)
            *log_ << line << '\n' << std::flush;
    }

    // Safe from any thread: the queue is closed whether or not a reader uses it.
    void cancel() {
        cancelled_ = true;
        queue_.close();
    }

    void stopReading() {
        // Only a worker started by readRecord is joinable, so a session that ran to a destination
        // or never started returns here.
        if (!worker_.joinable())
            return;
        cancelled_ = true;
        // Closing wakes a push waiting on a full queue, which then returns false so the worker can
        // finish and join can return.
        queue_.close();
        worker_.join();
    }

    ImportSessionOptions options_;
    std::atomic<bool> cancelled_{false};
    ambrel::import::ImportRun run_;
    std::vector<std::string> columns_;
    ambrel::import::SessionWarnings warnings_;
    ambrel::import::RecordQueue queue_;
    AmModel model_;
    std::function<void(const ImportProgress&)> onProgress_;
    std::unique_ptr<std::ofstream> log_;
    std::thread worker_;
    // started_ is set by startOnce for either mode; reading_ only by readRecord, which also marks
    // that worker_ was started.
    bool started_ = false;
    bool reading_ = false;
}; // namespace ambrel

ImportSession::ImportSession(const Ambrel& designer, ImportSessionOptions options)
    : impl_(std::make_unique<Impl>(designer, std::move(options))) {}

ImportSession::~ImportSession() = default;

const std::vector<std::string>& ImportSession::columns() const {
    return impl_->columns_;
}

std::uint64_t ImportSession::totalBytes() const {
    return impl_->run_.totalBytes();
}

bool ImportSession::readRecord(std::vector<std::string>& values) {
    return impl_->readRecord(values);
}

ImportSummary
ImportSession::runToDestination(std::function<void(const ImportProgress&)> onProgress) {
    return impl_->runToDestination(std::move(onProgress));
}

void ImportSession::cancel() {
    impl_->cancel();
}

std::vector<ImportWarning> ImportSession::warnings() const {
    return impl_->warnings_.snapshot();
}

} // namespace ambrel
