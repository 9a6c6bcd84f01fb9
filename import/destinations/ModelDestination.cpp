/*
 * Opens the database sink for a run from the model's destination settings and the caller's
 * overrides. Table options take the overrides where set, else the model's Windows-1252 fields
 * turned to UTF-8. A database file leads to an SQLite sink and a connection text to a PostgreSQL
 * sink. A missing table or database, or a share that would replace the table, fails the import.
 */
#include "ModelDestination.h"

#include "PostgresSink.h"
#include "SqlText.h"
#include "SqliteSink.h"

#include "model/AmModel.h"
#include "services/Cp1252Utf8.h"
#include "services/FileMatch.h"

#include <cctype>
#include <filesystem>

namespace ambrel::import {

namespace {

bool endsWithMdb(const std::string& name) {
    static constexpr std::string_view Mdb = ".mdb";
    if (name.size() < Mdb.size())
        return false;
    for (std::size_t i = 0; i < Mdb.size(); ++i) {
        // Letters are lowered through unsigned char so bytes above 127 are valid for tolower, and
        // "Data.MDB" matches.
        if (std::tolower(static_cast<unsigned char>(name[name.size() - Mdb.size() + i])) != Mdb[i])
            return false;
    }
    return true;
}

// The model's database file as the file system takes it, from the model file's folder.
std::string modelDatabaseFile(const AmModel& model) {
    const std::filesystem::path file = NativePath(model.DestDBFile);
    // An absolute name, or a model read from no file, leaves the name as given.
    if (file.is_absolute() || model.ModelFile.empty())
        return file.string();
    return (std::filesystem::path(NativePath(model.ModelFile)).parent_path() / file).string();
}

} // namespace

std::string sqliteFileFor(const std::string& name) {
    // The four characters cut are ".mdb", so "Data.MDB" becomes "Data.sqlite".
    return endsWithMdb(name) ? name.substr(0, name.size() - 4) + ".sqlite" : name;
}

ModelDestination openModelDestination(const AmModel& model, const DestinationOverrides& overrides) {
    TableOptions options;
    options.table = overrides.table.value_or(cp1252ToUtf8(model.DestTable));
    options.append = overrides.append.value_or(model.Append != 0);
    options.where = cp1252ToUtf8(model.Where);
    options.dryRun = overrides.dryRun;
    if (options.table.empty())
        failImport("no destination table is named: set the model's DestTable or give --table");
    if (overrides.share && !options.append)
        failImport("each share of a load must append to the table (--append); a share that "
                   "replaced it would drop the rows of the others");

    ModelDestination destination;
    destination.append = options.append;
    std::string connInfo = overrides.connInfo;
    std::string file = overrides.sqliteFile;
    // Any database named by the caller hides both of the model's; of the model's own, the
    // connection text wins over the file.
    if (file.empty() && connInfo.empty()) {
        connInfo = cp1252ToUtf8(model.DestDBConnect);
        if (connInfo.empty() && !model.DestDBFile.empty())
            file = modelDatabaseFile(model);
    }
    // A file wins when the caller gave both a file and a connection text.
    if (!file.empty()) {
        const std::string written = sqliteFileFor(file);
        if (written != file)
            destination.notes.push_back("\"" + file +
                                        "\" names a database kind that cannot be "
                                        "written; the records go to the SQLite file \"" +
                                        written + "\"");
        destination.sink = std::make_unique<SqliteSink>(written, std::move(options));
    } else if (!connInfo.empty()) {
        destination.sink = std::make_unique<PostgresSink>(connInfo, std::move(options));
    } else {
        failImport("no destination database is named: set the model's DestDBFile or "
                   "DestDBConnect, or give --db or --pg");
    }
    return destination;
}

} // namespace ambrel::import
