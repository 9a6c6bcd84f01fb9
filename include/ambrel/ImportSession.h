#pragma once

#include <ambrel/AmError.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ambrel {

class Ambrel;

// A problem that did not stop the run. Texts are UTF-8.
struct ImportWarning {
    std::string file;
    std::int64_t line = 0; // 0: no particular line
    std::string field;
    std::string message;
    std::string text; // the raw text concerned, or empty
    // When records are read one by one: the record (from 1) and the column
    // (from 0) whose value it left empty; 0 and -1 when it concerns none.
    std::uint64_t record = 0;
    int column = -1;
};

struct ImportProgress {
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;
};

struct ImportSummary {
    std::uint64_t files = 0;
    std::uint64_t lines = 0;
    std::uint64_t records = 0;
    std::uint64_t unmatchedLines = 0;
    std::uint64_t warnings = 0;
    std::uint64_t bytes = 0;
    std::string destination; // the database and table, never with a password
    std::int64_t rowsWritten = 0;
    std::string logFile; // where the warnings and this summary were written, or empty
    // Things said once, such as a database file written under another name.
    std::vector<std::string> notes;
};

// What a run takes instead of the model's own parameters. Names are
// Windows-1252, like the model's.
struct ImportSessionOptions {
    std::vector<std::string> sourceFiles;
    std::string databaseFile; // an SQLite file, taken before connection
    std::string connection;   // a PostgreSQL connection text
    std::optional<std::string> table;
    std::optional<bool> append;
};

// One import of the designer's current model. The constructor copies what it
// needs of the model, so the run may go on on another thread while the
// designer is used. A session either reads its records one by one or runs
// into its destination, once.
class ImportSession {
public:
    // Checks the model and its source files; throws AmError (ImportFailed).
    explicit ImportSession(const Ambrel& designer, ImportSessionOptions options = {});
    // Cancels a run still reading and waits for it.
    ~ImportSession();
    ImportSession(const ImportSession&) = delete;
    ImportSession& operator=(const ImportSession&) = delete;

    // The column names (UTF-8), one per field.
    const std::vector<std::string>& columns() const;
    std::uint64_t totalBytes() const;

    // The next record, one UTF-8 value per column (empty for a missing value);
    // false after the last. Throws AmError (ImportFailed) when the run failed.
    bool readRecord(std::vector<std::string>& values);

    // Runs the whole import into the destination in one transaction and writes
    // the warnings and the summary to the model's log file. onProgress is
    // called on the calling thread. Throws AmError (ImportFailed) when the run
    // fails or is cancelled; the destination is then as it was.
    ImportSummary runToDestination(std::function<void(const ImportProgress&)> onProgress = {});

    // From any thread: stops the run.
    void cancel();

    // The warnings so far; the first MaxKeptWarnings are kept, the summary counts all.
    static constexpr std::size_t MaxKeptWarnings = 10000;
    std::vector<ImportWarning> warnings() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ambrel
