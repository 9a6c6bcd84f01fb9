#pragma once

#include <string>

namespace ambrel::import {

// A PostgreSQL connection text (key=value pairs or a postgresql:// URI, as
// libpq reads it), kept together with what may be shown of it: its password
// is held only to be cut out of every message.
class PostgresConnInfo {
public:
    // Fails with ImportFailed, without quoting the text, when libpq cannot read it.
    explicit PostgresConnInfo(std::string text);

    const std::string& text() const { return text_; }
    // The message with every occurrence of the password replaced by "***".
    std::string withoutPassword(std::string message) const;
    // "database \"sales\" on db.example.com:5432 as user \"loader\"": the
    // parts the text names, without its password.
    std::string describe() const;

private:
    std::string text_;
    std::string password_;
    std::string database_;
    std::string host_;
    std::string port_;
    std::string user_;
};

} // namespace ambrel::import
