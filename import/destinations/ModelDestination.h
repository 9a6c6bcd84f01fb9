#pragma once

#include "DatabaseSink.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ambrel {
class AmModel;
}

namespace ambrel::import {

// What a caller sets over the model's own destination parameters.
struct DestinationOverrides {
    std::string sqliteFile;           // an SQLite file, taken before any connection text
    std::string connInfo;             // a PostgreSQL connection text
    std::optional<std::string> table; // UTF-8
    std::optional<bool> append;
    bool dryRun = false;
    // The run is one of several shares of one load, each appending to the table.
    bool share = false;
};

struct ModelDestination {
    std::unique_ptr<DatabaseSink> sink;
    bool append = false; // the run adds to the table rather than replacing it
    // Things the user should be told once, such as a renamed database file.
    std::vector<std::string> notes;
};

// The sink for the model's destination with the overrides applied: the
// PostgreSQL database of DestDBConnect when it is set, else the SQLite file
// of DestDBFile (a relative name taken from the model file's folder), into
// DestTable, appending or replacing as Append says, keeping the records that
// Where selects. Throws AmError (ImportFailed) when no database or table is
// named, or when a share of a load would replace the table.
ModelDestination openModelDestination(const AmModel& model, const DestinationOverrides& overrides);

// The SQLite file written for a database name: a name ending in ".mdb" (any
// letter case), a kind of database this system cannot write, becomes the
// same name ending in ".sqlite"; other names stay.
std::string sqliteFileFor(const std::string& name);

} // namespace ambrel::import
