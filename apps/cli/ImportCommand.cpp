/*
 * Registers the import subcommand and runs it. runImport loads the model, opens the
 * unmatched-lines file and the log, and builds RunOptions whose callbacks feed an ImportReport. It
 * then opens the destination, narrows the sources to one share when --shard asks, and runs
 * ImportRun into the destination's sink. Any std::exception becomes ExitFailure. It is reported
 * through the report once the report exists, or straight to stderr before that.
 */
#include "Commands.h"
#include "ImportOutput.h"
#include "ImportReport.h"

#include "import/ImportRun.h"
#include "import/ModelLoading.h"
#include "import/api/SourceShare.h"
#include "model/AmModel.h"
#include "model/SourceFileItems.h"
#include "services/FileMatch.h"

#include <ambrel/AmError.h>

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace ambrel::cli {

namespace {

// Every default here is the value the command uses when its option is not given; the callback of
// addImportCommand reads these fields only after parsing.
struct ImportOptions {
    std::string model;
    std::vector<std::string> sources;
    ImportOutputOptions output;
    std::uint64_t limit = 0;
    std::string header = "auto";
    std::string unmatched;
    std::optional<std::string> log;
    unsigned jobs = 1;
    std::string encoding = "cp1252";
};

import::HeaderLine headerLine(const std::string& choice){
    // The --header check allows only auto, skip and keep, so anything that is neither skip nor
    // keep maps to Auto.
    if (choice == "skip") return import::HeaderLine::Skip;
if (choice == "keep")
    return import::HeaderLine::Keep;
return import::HeaderLine::Auto;
} // namespace

// --log, or else the model's LogFile (a relative name from the model's
// folder). A log the user named must open; the model's own is skipped with
// a note when it cannot.
std::unique_ptr<std::ofstream> openLog(const ImportOptions& options, const AmModel& model) {
    // An empty name, from an empty --log or a model with no LogFile, means no log at all.
    std::string name = options.log.value_or(NativePath(model.LogFile));
    if (name.empty())
        return nullptr;
    // Only the model's own relative name is joined to the model's folder; a --log name and
    // absolute names are opened as given.
    if (!options.log && name.front() != '/')
        name = NativePath(FolderOfName(model.ModelFile)) + name;
    // Append mode lets each run add to the same log instead of replacing it.
    auto log = std::make_unique<std::ofstream>(name, std::ios::app | std::ios::binary);
    if (*log)
        return log;
    if (options.log)
        throw AmError(ErrorNumber::ImportFailed, "Cannot open the log file '" + name + "'.");
    std::cerr << "ambrel-model: note: cannot open the model's log file '" << name
              << "'; warnings are not logged\n";
    return nullptr;
}

// The unmatched lines as "file:line: text", one a line.
std::unique_ptr<std::ofstream> openUnmatched(const std::string& name) {
    if (name.empty())
        return nullptr;
    // Truncated, so each run replaces what an earlier run wrote; a file that cannot be opened
    // aborts the import.
    auto file = std::make_unique<std::ofstream>(name, std::ios::trunc | std::ios::binary);
    if (!*file)
        throw AmError(ErrorNumber::ImportFailed,
                      "Cannot open the unmatched-lines file '" + name + "'.");
    return file;
}

// Where the rows went; a dry run also prints the CREATE TABLE it would have run.
void reportDatabase(const import::DatabaseSink& database, bool dryRun, ImportReport& report) {
    // On a dry run the schema statements go to stdout, each ended by ";", and an empty list means
    // the table already exists.
    if (dryRun) {
        for (const std::string& statement : database.schemaStatements())
            std::cout << statement << ";\n";
        if (database.schemaStatements().empty())
            std::cout << "-- the table exists; the rows would be appended\n";
        std::cout << std::flush;
    }
    // For example a finished run notes "wrote 120 rows into" followed by the sink's description.
    report.note(fmt::format("{} {} rows into {}",
                            dryRun ? "dry run, nothing kept: would write" : "wrote",
                            database.rowsWritten(), database.description()));
}

int runImport(const ImportOptions& options) {
    // Declared outside the try so the catch can route the failure through the report whenever it
    // was built.
    std::unique_ptr<ImportReport> report;
    try {
        const std::unique_ptr<AmModel> model = import::loadModelForImport(options.model);
        // Opened before the report, so a failure here is printed straight to stderr and not
        // logged.
        std::unique_ptr<std::ofstream> unmatched = openUnmatched(options.unmatched);
        report = std::make_unique<ImportReport>(model->ShowWarnings, openLog(options, *model));

        import::RunOptions run;
        run.sources = options.sources;
        run.header = headerLine(options.header);
        // Any encoding other than "utf-8", that is "cp1252", reads the sources as Windows-1252.
        run.utf8Sources = options.encoding == "utf-8";
        run.limit = options.limit;
        run.jobs = options.jobs;
        // These callbacks capture report and unmatched by reference, so they are only usable while
        // runImport is running.
        run.onWarning = [&](const import::Warning& w) { report->warning(w); };
        run.onProgress = [&](const import::Progress& p) { report->progress(p); };
        if (unmatched) {
            run.onUnmatched = [&](const import::UnmatchedLine& line) {
                *unmatched << line.file << ':' << line.line << ": " << line.text << '\n';
            };
        }
        const ImportOutputOptions& output = options.output;
        // The destination is opened before the share is chosen, so its errors surface even when
        // the share turns out empty.
        ImportDestination destination = openImportDestination(output, *model);
        // With --shard 2/3 only the second of three shares of the sources is read; an empty share
        // ends with success and a note.
        if (output.shardCount > 1) {
            run.sources =
                import::shareOfSources(*model, run.sources, output.shardIndex, output.shardCount);
            if (run.sources.empty()) {
                report->note(fmt::format("share {}/{} holds no source file; nothing to do",
                                         output.shardIndex, output.shardCount));
                return ExitSuccess;
            }
        }
        import::ImportRun importRun(*model, std::move(run));
        // The destination's notes, such as the unapplied Where condition, reach the user before
        // any record is read.
        for (const std::string& note : destination.notes)
            report->note(note);
        const import::RunSummary summary = importRun.run(*destination.sink);
        report->finish(summary);
        // database is set only for database sinks, so text output skips this report.
        if (destination.database)
            reportDatabase(*destination.database, output.dryRun, *report);
        return ExitSuccess;
    } catch (const std::exception& failure) {
        if (report)
            report->failed(failure.what());
        else
            std::cerr << "ambrel-model: " << failure.what() << '\n';
        return ExitFailure;
    }
}

} // namespace ambrel::cli

void addImportCommand(CLI::App& app, int& exitStatus) {
    // The shared_ptr keeps the options alive inside the callback after this function returns.
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand(
        "import", "Run MODEL over SOURCE files (default: the model's own source file list) into "
                  "the model's database table, or write the records as CSV or JSON Lines.");
    command->add_option("MODEL", options->model, "Model file (version 4 or 5)")->required();
    command->add_option("SOURCE", options->sources, "Source text files");
    addImportOutputOptions(*command, options->output);
    command->add_option("--limit", options->limit, "Write only the first N records");
    command
        ->add_option("--header", options->header,
                     "First line of delimited sources: field names (auto-detected), skip, keep")
        ->check(CLI::IsMember({"auto", "skip", "keep"}))
        ->capture_default_str();
    command->add_option("--unmatched", options->unmatched,
                        "Write the lines no marker matched to FILE");
    command->add_option("--log", options->log, "Log file (default: the model's LogFile)");
    // Accepted values are 1 to 64.
    command->add_option("--jobs", options->jobs, "Source files read at the same time")
        ->check(CLI::Range(1u, 64u))
        ->capture_default_str();
    command->add_option("--source-encoding", options->encoding, "Encoding of the source files")
        ->check(CLI::IsMember({"cp1252", "utf-8"}))
        ->capture_default_str();
    // The callback's return is the command's exit status, read by the caller after parsing.
    command->callback([options, &exitStatus] { exitStatus = runImport(*options); });
}

} // namespace ambrel::cli
