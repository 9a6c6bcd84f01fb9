/*
 * Declares the import command's destination options and turns them into a sink.
 * addImportOutputOptions binds the options to CLI11. It makes --db and --pg exclude each other,
 * and --append and --replace likewise. It also makes each database option exclude --format and
 * --output. openImportDestination writes CSV or JSON Lines to stdout or to a file when
 * textOutput() holds. Otherwise it hands the overrides to openModelDestination and keeps a
 * DatabaseSink pointer next to the owning sink.
 */
#include "ImportOutput.h"

#include "import/TextWriters.h"
#include "import/destinations/ModelDestination.h"
#include "model/AmModel.h"

#include <charconv>

#include <unistd.h>

namespace ambrel::cli {

namespace {

// "K/N" with 1 <= K <= N, or an error text for CLI11.
std::string readShard(const std::string& text, int& index, int& count) {
    // An empty return means success. "2/3" sets index 2 and count 3, while "0/4", "3/2", "2/" and
    // "/3" all give the error text.
    const std::size_t slash = text.find('/');
    const auto number = [](std::string_view digits, int& value) {
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Requiring every character to be consumed makes "2x/3" fail instead of reading 2.
        return error == std::errc() && end == digits.data() + digits.size();
    };
    if (slash == std::string::npos || !number(std::string_view(text).substr(0, slash), index) ||
        !number(std::string_view(text).substr(slash + 1), count) || count < 1 || index < 1 ||
        index > count)
        return "a share is K/N with 1 <= K <= N";
    return {};
}

} // namespace

void addImportOutputOptions(CLI::App& command, ImportOutputOptions& options) {
    CLI::Option* format = command.add_option("--format", options.format,
                                             "Write the records as text (csv or jsonl) instead of "
                                             "into the model's database");
    format->check(CLI::IsMember({"csv", "jsonl"}));
    CLI::Option* output = command.add_option(
        "--output", options.output, "Write the text records to FILE (whole or not at all)");
    CLI::Option* db = command.add_option("--db", options.db,
                                         "Write into this SQLite file (created when missing)");
    CLI::Option* pg = command.add_option(
        "--pg", options.pg, "Write into the PostgreSQL database of this connection text");
    CLI::Option* table = command.add_option("--table", options.table, "Destination table");
    CLI::Option* append = command.add_flag("--append", options.append, "Add the rows to the table");
    CLI::Option* replace = command.add_flag("--replace", options.replace, "Create the table anew");
    CLI::Option* dryRun =
        command.add_flag("--dry-run", options.dryRun,
                         "Run everything but the commit; print the CREATE TABLE the run would run");
    command
        .add_option_function<std::string>(
            "--shard",
            [&options](const std::string& text) {
                // The error text from readShard becomes a CLI11 validation error, so a bad share
                // is reported while parsing, before any file is opened.
                if (const std::string error =
                        readShard(text, options.shardIndex, options.shardCount);
                    !error.empty())
                    throw CLI::ValidationError("--shard", error);
            },
            "Read only the K-th of N equal shares of the sorted source files (K/N)")
        ->type_name("K/N");
    // Together with the loop below, these exclusions make CLI11 reject mixed destination choices
    // before the callback runs.
    db->excludes(pg);
    append->excludes(replace);
    for (CLI::Option* database : {db, pg, table, append, replace, dryRun}) {
        database->excludes(format);
        database->excludes(output);
    }
}

ImportDestination openImportDestination(const ImportOutputOptions& options, const AmModel& model) {
    ImportDestination destination;
    // --output alone is enough to choose text output, and a format other than jsonl means CSV, so
    // --output out.csv without --format writes CSV.
    if (options.textOutput()) {
        destination.bytes = options.output.empty()
                                ? import::descriptorOutput(STDOUT_FILENO, "stdout")
                                : import::atomicFileOutput(options.output);
        destination.sink = options.format == "jsonl" ? import::jsonlWriter(*destination.bytes)
                                                     : import::csvWriter(*destination.bytes);
        // Text output does not filter records, so the user is told that the Where condition is
        // ignored.
        if (!model.Where.empty())
            destination.notes.push_back("the model's Where condition is not applied to text "
                                        "output; every record is written");
        return destination;
    }
    import::DestinationOverrides overrides;
    overrides.sqliteFile = options.db;
    overrides.connInfo = options.pg;
    // The table is overridden only when --table is given; otherwise the model's own choice stands.
    if (!options.table.empty())
        overrides.table = options.table;
    // --append sets true and --replace sets false; with neither flag, overrides.append keeps its
    // default.
    if (options.append || options.replace)
        overrides.append = options.append;
    overrides.dryRun = options.dryRun;
    // The share flag is set only for real splits, when count is greater than 1; 1/1 counts as no
    // share.
    overrides.share = options.shardCount > 1;
    import::ModelDestination chosen = import::openModelDestination(model, overrides);
    // The pointer is taken before ownership moves; it still names the same object, now owned by
    // destination.sink.
    destination.database = chosen.sink.get();
    destination.sink = std::move(chosen.sink);
    destination.notes = std::move(chosen.notes);
    return destination;
}

} // namespace ambrel::cli
