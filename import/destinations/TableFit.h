#pragma once

#include "import/RecordSink.h"

#include <string>
#include <string_view>
#include <vector>

namespace ambrel::import {

// A column of a table that exists before the run.
struct ExistingColumn {
    std::string name;
    std::string type;          // as the database declares it
    bool canBeLeftOut = false; // nullable or with a default: a run need not fill it
};

struct TableRules {
    bool namesIgnoreCase = false; // SQLite compares column names without letter case
    bool (*typeFits)(ColumnType, std::string_view declared) = nullptr;
    const char* (*typeName)(ColumnType) = nullptr;
};

// Every way the existing table differs from the run's columns, one
// sentence each joined by "; ", or an empty text when the run fits it: each of
// the run's columns exists with a fitting type, and each other column can be
// left out.
std::string tableDifferences(const std::vector<ExistingColumn>& existing,
                             const std::vector<Column>& columns, const TableRules& rules);

} // namespace ambrel::import
