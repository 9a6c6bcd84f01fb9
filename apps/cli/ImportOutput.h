#pragma once

#include "import/ByteOutput.h"
#include "import/RecordSink.h"
#include "import/destinations/DatabaseSink.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ambrel {
class AmModel;
}

namespace ambrel::cli {

// The options of the import command that choose where the records go: the
// model's database unless a text format or an output file is asked for.
struct ImportOutputOptions {
    std::string format; // "csv" or "jsonl"
    std::string output; // a file for the text output, or empty for standard output
    std::string db;     // an SQLite file instead of the model's destination
    std::string pg;     // a PostgreSQL connection text instead of the model's destination
    std::string table;
    bool append = false;
    bool replace = false;
    bool dryRun = false;
    int shardIndex = 1; // --shard K/N
    int shardCount = 1;

    bool textOutput() const { return !format.empty() || !output.empty(); }
};

void addImportOutputOptions(CLI::App& command, ImportOutputOptions& options);

// The sink the options choose, with what it writes through.
struct ImportDestination {
    std::unique_ptr<import::ByteOutput> bytes;
    std::unique_ptr<import::RecordSink> sink;
    import::DatabaseSink* database = nullptr; // the sink, when it is a database
    std::vector<std::string> notes;           // to tell the user before the run
};

// Opens the destination; throws AmError (ImportFailed) when it cannot.
ImportDestination openImportDestination(const ImportOutputOptions& options, const AmModel& model);

} // namespace ambrel::cli
