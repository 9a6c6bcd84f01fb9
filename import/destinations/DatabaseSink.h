#pragma once

#include "import/RecordSink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ambrel::import {

// How a run writes into its database table.
struct TableOptions {
    std::string table;   // one identifier, UTF-8, quoted wherever it is used
    bool append = false; // false: the table is created anew with the run's columns
    // An SQL condition on the run's columns; only the records it selects are
    // kept. Empty keeps every record.
    std::string where;
    // Everything runs, the condition and the checks included, but commit
    // undoes the run instead of keeping it.
    bool dryRun = false;
};

// A record sink that writes into a database table inside one transaction:
// begin opens it (and creates or checks the table), commit ends it, and any
// failure or rollback leaves the database as it was before the run.
class DatabaseSink : public RecordSink {
public:
    // The destination as the summary names it (never with a password).
    virtual std::string description() const = 0;
    // The CREATE TABLE statements begin ran (none when it appended to an
    // existing table).
    const std::vector<std::string>& schemaStatements() const { return schema_; }
    // Rows added to the table by commit (kept by the condition, when there is one).
    std::int64_t rowsWritten() const { return rowsWritten_; }

protected:
    std::vector<std::string> schema_;
    std::int64_t rowsWritten_ = 0;
};

} // namespace ambrel::import
