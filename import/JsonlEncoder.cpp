/*
 * Turns each record's values into one line of JSON object text. setColumns must run first: for
 * each column it builds the key text, with its leading brace or comma and trailing colon, and a
 * numeric flag. encode then appends, per value, the key followed by null, the bare number text or
 * a quoted string, and closes the object and the line. keys_ and numeric_ are filled together, so
 * one index reads both.
 */
#include "import/JsonlEncoder.h"

namespace ambrel::import {

namespace {

template <typename Text> void appendString(Text& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += Hex[byte >> 4];
                out += Hex[byte & 0xF];
                break;
            }
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

void JsonlEncoder::setColumns(const std::vector<Column>& columns) {
    keys_.clear();
    numeric_.clear();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::string key = c == 0 ? "{" : ",";
        appendString(key, columns[c].name);
        key += ':';
        keys_.push_back(std::move(key));
        numeric_.push_back(columns[c].type == ColumnType::Numeric ||
                           columns[c].type == ColumnType::Integer);
    }
}

void JsonlEncoder::encode(std::span<const std::string> values, TextBuffer& out) const {
    // Stops at the shorter of values and columns, so extra values are dropped and missing ones
    // leave their keys out.
    for (std::size_t c = 0; c < values.size() && c < keys_.size(); ++c) {
        out += keys_[c];
        if (values[c].empty())
            out += "null";
        else if (numeric_[c])
            out += values[c];
        else
            appendString(out, values[c]);
    }
    // With no columns, no key opened the brace, so the whole empty object is written here.
    out += keys_.empty() ? "{}\n" : "}\n";
}

} // namespace ambrel::import
