#pragma once

#include "import/ByteOutput.h"
#include "import/RecordSink.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace ambrel {
class AmModel;
}

namespace ambrel::cli {

// The options of the import command that choose where the records go.
struct ImportOutputOptions {
    std::string format = "csv";
    std::string output; // a file, or empty for standard output
};

void addImportOutputOptions(CLI::App& command, ImportOutputOptions& options);

// The sink the options choose, with what it writes through.
struct ImportDestination {
    std::unique_ptr<import::ByteOutput> bytes;
    std::unique_ptr<import::RecordSink> sink;
};

// Opens the destination; throws AmError (ImportFailed) when it cannot.
ImportDestination openImportDestination(const ImportOutputOptions& options, const AmModel& model);

} // namespace ambrel::cli
