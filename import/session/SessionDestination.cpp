/*
 * Chooses and opens the database sink for a session, and resolves the model's file names from the
 * model file's folder. Table name and append come from the session options when given, else from
 * the model; texts passed to the sink are turned from CP-1252 to UTF-8. A connection string leads
 * to a PostgresSink; otherwise a file leads to an SqliteSink.
 */
#include "import/session/SessionDestination.h"

#include "import/destinations/PostgresSink.h"
#include "import/destinations/SqliteSink.h"
#include "model/AmModel.h"
#include "services/Cp1252Utf8.h"
#include "services/FileMatch.h"

#include <cctype>
#include <filesystem>

namespace ambrel::import {

namespace {

std::string fromModelFolder(const AmModel& model, const std::string& name) {
    const std::filesystem::path file = NativePath(name);
    // Example: model file /data/m.amm and name out.sqlite give /data/out.sqlite.
    if (file.is_absolute() || model.ModelFile.empty())
        return file.string();
    return (std::filesystem::path(NativePath(model.ModelFile)).parent_path() / file).string();
}

// A ".mdb" database cannot be written here: the same name ending in ".sqlite" is.
std::string sqliteName(std::string name) {
    // Names under four characters are left alone; the test ignores case, so Sales.MDB becomes
    // Sales.sqlite, while a.mdb.bak stays as it is.
    if (name.size() >= 4) {
        std::string end = name.substr(name.size() - 4);
        for (char& c : end)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (end == ".mdb")
            name.replace(name.size() - 4, 4, ".sqlite");
    }
    return name;
}

} // namespace

std::unique_ptr<DatabaseSink> openSessionDestination(const AmModel& model,
                                                     const ImportSessionOptions& options) {
    TableOptions table;
    table.table = cp1252ToUtf8(options.table.value_or(model.DestTable));
    table.append = options.append.value_or(model.Append);
    table.where = cp1252ToUtf8(model.Where);
    if (table.table.empty())
        throw AmError(ErrorNumber::ImportFailed, "The model names no destination table.");

    // Once a connection or a file is given, the model's destination is ignored entirely; a given
    // file is used as is, neither renamed nor resolved from the model folder.
    const bool ownDestination = options.connection.empty() && options.databaseFile.empty();
    const std::string connection = ownDestination ? model.DestDBConnect : options.connection;
    if (!connection.empty())
        return std::make_unique<PostgresSink>(cp1252ToUtf8(connection), std::move(table));
    const std::string file = ownDestination ? fromModelFolder(model, sqliteName(model.DestDBFile))
                                            : options.databaseFile;
    if (file.empty())
        throw AmError(ErrorNumber::ImportFailed, "The model names no destination database.");
    return std::make_unique<SqliteSink>(file, std::move(table));
}

std::string sessionLogFile(const AmModel& model) {
    return model.LogFile.empty() ? std::string() : fromModelFolder(model, model.LogFile);
}

} // namespace ambrel::import
