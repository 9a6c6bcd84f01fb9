#include "ImportOutput.h"

#include "import/TextWriters.h"

#include <unistd.h>

namespace ambrel::cli {

void addImportOutputOptions(CLI::App& command, ImportOutputOptions& options) {
    command.add_option("--format", options.format, "Output format")
        ->check(CLI::IsMember({"csv", "jsonl"}))
        ->capture_default_str();
    command.add_option("--output", options.output,
                       "Write the records to FILE (whole or not at all) instead of stdout");
}

ImportDestination openImportDestination(const ImportOutputOptions& options, const AmModel&) {
    ImportDestination destination;
    destination.bytes = options.output.empty() ? import::descriptorOutput(STDOUT_FILENO, "stdout")
                                               : import::atomicFileOutput(options.output);
    destination.sink = options.format == "jsonl" ? import::jsonlWriter(*destination.bytes)
                                                 : import::csvWriter(*destination.bytes);
    return destination;
}

} // namespace ambrel::cli
