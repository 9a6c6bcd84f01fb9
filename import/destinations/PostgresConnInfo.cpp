/*
 * Reads a PostgreSQL connection text with libpq once. It keeps the password to mask messages, and
 * the database, host, port and user to describe the destination.
 */
#include "PostgresConnInfo.h"

#include "SqlText.h"

#include <libpq-fe.h>

#include <cstring>
#include <utility>

namespace ambrel::import {

PostgresConnInfo::PostgresConnInfo(std::string text)
    : text_(std::move(text)) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text_.c_str(), &error);
    if (!options) {
        // libpq's own message may quote a piece of the text, and that piece may be
        // the password, so it is not passed on.
        PQfreemem(error);
        failImport("the PostgreSQL connection text cannot be read; write it as key=value pairs "
                   "(host=... dbname=... user=...) or as a postgresql:// URI");
    }
    // The option array ends at a null keyword; options the text does not set have no value and are
    // skipped.
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val)
            continue;
        if (std::strcmp(o->keyword, "password") == 0)
            password_ = o->val;
        else if (std::strcmp(o->keyword, "dbname") == 0)
            database_ = o->val;
        else if (std::strcmp(o->keyword, "host") == 0)
            host_ = o->val;
        else if (std::strcmp(o->keyword, "port") == 0)
            port_ = o->val;
        else if (std::strcmp(o->keyword, "user") == 0)
            user_ = o->val;
    }
    PQconninfoFree(options);
}

std::string PostgresConnInfo::withoutPassword(std::string message) const {
    // An empty password would be found at every position, so the message is returned as it is.
    if (password_.empty())
        return message;
    for (std::size_t at = message.find(password_); at != std::string::npos;
         at = message.find(password_, at + 3))
        message.replace(at, password_.size(), "***");
    return message;
}

std::string PostgresConnInfo::describe() const {
    std::string text = "PostgreSQL database";
    if (!database_.empty())
        text += " \"" + database_ + "\"";
    if (!host_.empty())
        text += " on " + host_ + (port_.empty() ? "" : ":" + port_);
    if (!user_.empty())
        text += " as user \"" + user_ + "\"";
    // The named parts may hold the password, so the description is masked too.
    return withoutPassword(text);
}

} // namespace ambrel::import
