#pragma once

#include <ambrel/AmError.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ambrel {

class AmModel;

// What one import did.
struct ImportResult {
    std::string Destination; // the database and table, never with a password
    std::uint64_t Files = 0;
    std::uint64_t Lines = 0;
    std::uint64_t Records = 0;    // records the model made
    std::int64_t RowsWritten = 0; // rows added to the table (those Where kept)
    std::uint64_t UnmatchedLines = 0;
    std::uint64_t Warnings = 0;
    std::vector<std::string> Notes;            // said once, such as a renamed database file
    std::vector<std::string> CreateStatements; // the CREATE TABLE the run ran (or would run)
};

// Runs a model over its source files into its database table: an SQLite file
// (DestDBFile) or a PostgreSQL database (DestDBConnect, taken first), in one
// transaction, so a failed run leaves the table as it was. The public members
// set before Run override the model's own parameters. Texts are UTF-8.
class AmImport {
public:
    // Loads the model file (version 4 or 5); throws AmError (ImportFailed)
    // when it cannot.
    explicit AmImport(const std::string& ModelFile);
    ~AmImport();
    AmImport(const AmImport&) = delete;
    AmImport& operator=(const AmImport&) = delete;

    // Files to read instead of the model's source file list.
    std::vector<std::string> SourceFiles;
    // An SQLite file instead of the model's destination.
    std::string DatabaseFile;
    // A PostgreSQL connection text (key=value pairs or a postgresql:// URI)
    // instead of the model's destination.
    std::string Connection;
    std::optional<std::string> Table;
    std::optional<bool> Append;
    // Everything but the commit: the table stays as it was.
    bool DryRun = false;
    // Only the ShardIndex-th (from 1) of ShardCount equal shares of the sorted
    // source file list, so several processes can load one table together
    // (each appending).
    int ShardIndex = 1;
    int ShardCount = 1;
    // Receives each warning as one line of text.
    std::function<void(const std::string&)> OnWarning;

    // Runs the import; throws AmError (ImportFailed) when it fails, with
    // nothing written.
    ImportResult Run();

private:
    std::unique_ptr<AmModel> model_;
};

} // namespace ambrel
