/*
 * Compares a table that already exists with the columns a run will write, and reports each
 * mismatch as readable text. The rules' typeFits and typeName callbacks decide whether types fit
 * and how they are worded, so one comparison serves each kind of database.
 */
#include "TableFit.h"

#include <algorithm>
#include <cctype>

namespace ambrel::import {

namespace {

// With ignoreCase, the four-iterator std::equal also requires equal lengths, so "Qty" and "QTY"
// match but "Qty" and "Qty2" do not; letters are folded one byte at a time.
bool sameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase)
        return a == b;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

void addSentence(std::string& text, const std::string& sentence) {
    // Only the second and later sentences get "; " in front, so an empty result still means no
    // difference.
    if (!text.empty())
        text += "; ";
    text += sentence;
}

} // namespace

std::string tableDifferences(const std::vector<ExistingColumn>& existing,
                             const std::vector<Column>& columns, const TableRules& rules) {
    std::string differences;
    for (const Column& column : columns) {
        const auto found =
            std::find_if(existing.begin(), existing.end(), [&](const ExistingColumn& e) {
                return sameName(e.name, column.name, rules.namesIgnoreCase);
            });
        if (found == existing.end())
            addSentence(differences, "the table has no column \"" + column.name + "\"");
        else if (!rules.typeFits(column.type, found->type))
            addSentence(differences, "column \"" + column.name + "\" is " +
                                         (found->type.empty() ? "untyped" : found->type) +
                                         " in the table but " + rules.typeName(column.type) +
                                         " in the model");
    }
    // Second pass: a table column the run does not write is reported only when it must get a
    // value.
    for (const ExistingColumn& e : existing) {
        const bool written = std::any_of(columns.begin(), columns.end(), [&](const Column& c) {
            return sameName(e.name, c.name, rules.namesIgnoreCase);
        });
        if (!written && !e.canBeLeftOut)
            addSentence(differences, "the table's column \"" + e.name +
                                         "\" is not in the model and needs a value");
    }
    return differences;
}

} // namespace ambrel::import
