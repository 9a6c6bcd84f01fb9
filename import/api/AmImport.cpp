/*
 * Runs one import for the model loaded when the object is built. Run copies the public settings
 * into destination overrides and opens the sink. When the share is not 1/1 it cuts the source list
 * to that share, then lets an ImportRun read the sources into the sink. The result gathers the
 * run's counts, the sink's description, written rows and CREATE statements, and the destination's
 * notes.
 */
#include <ambrel/AmImport.h>

#include "SourceShare.h"

#include "import/ImportRun.h"
#include "import/ModelLoading.h"
#include "import/WarningLine.h"
#include "import/destinations/ModelDestination.h"
#include "model/AmModel.h"

#include <fmt/format.h>

namespace ambrel {

AmImport::AmImport(const std::string& ModelFile)
    : model_(import::loadModelForImport(ModelFile)) {}

AmImport::~AmImport() = default;

ImportResult AmImport::Run() {
    import::DestinationOverrides overrides;
    overrides.sqliteFile = DatabaseFile;
    overrides.connInfo = Connection;
    overrides.table = Table;
    overrides.append = Append;
    overrides.dryRun = DryRun;
    // With more than one share the destination refuses to replace the table, so every share's run
    // must append.
    overrides.share = ShardCount > 1;
    import::ModelDestination destination = import::openModelDestination(*model_, overrides);

    ImportResult result;
    result.Destination = destination.sink->description();
    result.Notes = destination.notes;

    import::RunOptions options;
    options.sources = SourceFiles;
    if (ShardIndex != 1 || ShardCount != 1) {
        options.sources = import::shareOfSources(*model_, SourceFiles, ShardIndex, ShardCount);
        // An empty share returns the notes with zero counts and runs nothing, though the
        // destination was already opened above.
        if (options.sources.empty()) {
            result.Notes.push_back(
                fmt::format("share {}/{} holds no source file", ShardIndex, ShardCount));
            return result;
        }
    }
    if (OnWarning)
        options.onWarning = [this](const import::Warning& w) { OnWarning(import::warningLine(w)); };

    import::ImportRun run(*model_, std::move(options));
    const import::RunSummary summary = run.run(*destination.sink);
    result.Files = summary.files;
    result.Lines = summary.lines;
    result.Records = summary.records;
    result.RowsWritten = destination.sink->rowsWritten();
    result.UnmatchedLines = summary.unmatchedLines;
    result.Warnings = summary.warnings;
    result.CreateStatements = destination.sink->schemaStatements();
    return result;
}

} // namespace ambrel
