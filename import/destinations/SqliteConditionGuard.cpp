/*
 * Limits what a SQLite statement may do while the guard lives. The constructor installs authorize
 * as the connection's authorizer, and authorize hands each check to decide. decide allows selects,
 * function calls, reads of the temp staging table and, when a target is named, inserts into that
 * table in main. It denies everything else and keeps the first reason in refusal_. The destructor
 * removes the authorizer, so a guard must not outlive the statements it is meant to cover.
 */
#include "SqliteConditionGuard.h"

#include <sqlite3.h>

#include <utility>

namespace ambrel::import {

namespace {

bool is(const char* text, const std::string& expected) {
    return text && expected == text;
}

} // namespace

SqliteConditionGuard::SqliteConditionGuard(sqlite3* db, std::string stagingTable,
                                           std::string targetTable)
    : db_(db)
    , staging_(std::move(stagingTable))
    , target_(std::move(targetTable)) {
    sqlite3_set_authorizer(db_, &SqliteConditionGuard::authorize, this);
}

SqliteConditionGuard::~SqliteConditionGuard() {
    sqlite3_set_authorizer(db_, nullptr, nullptr);
}

// Static bridge for the C callback: self is the guard passed to sqlite3_set_authorizer.
int SqliteConditionGuard::authorize(void* self, int action, const char* a, const char*,
                                    const char* schema, const char* trigger) {
    return static_cast<SqliteConditionGuard*>(self)->decide(action, a, schema, trigger);
}

int SqliteConditionGuard::decide(int action, const char* a, const char* schema,
                                 const char* trigger) {
    // The destination table's own triggers are the database's business, not the condition's.
    if (trigger && !target_.empty())
        return SQLITE_OK;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
        return SQLITE_OK;
    case SQLITE_READ:
        // For SQLITE_READ, a is the table and schema is the database name, so only the staging
        // table in temp passes.
        if (is(a, staging_) && is(schema, "temp"))
            return SQLITE_OK;
        // Only the first refusal is kept, since that is what the error message reports.
        if (refusal_.empty())
            refusal_ = std::string("it reads the table \"") + (a ? a : "") +
                       "\"; it may only read the imported records";
        return SQLITE_DENY;
    case SQLITE_INSERT:
        // Only the target table in main may be inserted into; any other insert falls through to
        // the refusal.
        if (!target_.empty() && is(a, target_) && is(schema, "main"))
            return SQLITE_OK;
        [[fallthrough]];
    default:
        if (refusal_.empty())
            refusal_ = "it tries to do more than read the imported records";
        return SQLITE_DENY;
    }
}

} // namespace ambrel::import
