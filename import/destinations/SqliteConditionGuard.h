#pragma once

#include <string>

struct sqlite3;

namespace ambrel::import {

// While it lives, statements compiled on the connection may only read the
// staging table in the temp schema (and call functions); with a target table
// named, they may also insert into that table of the main schema, and the
// table's own triggers run as they always do. Everything else is refused at
// compile time, and refusal() names the first thing refused.
class SqliteConditionGuard {
public:
    SqliteConditionGuard(sqlite3* db, std::string stagingTable, std::string targetTable = {});
    ~SqliteConditionGuard();
    SqliteConditionGuard(const SqliteConditionGuard&) = delete;
    SqliteConditionGuard& operator=(const SqliteConditionGuard&) = delete;

    const std::string& refusal() const { return refusal_; }

private:
    static int authorize(void* self, int action, const char* a, const char* b, const char* schema,
                         const char* trigger);
    int decide(int action, const char* a, const char* schema, const char* trigger);

    sqlite3* db_;
    std::string staging_;
    std::string target_;
    std::string refusal_;
};

} // namespace ambrel::import
