/*
 * Splits a SourceFile text into full names. Each quoted name is taken in turn, and an unquoted
 * rest becomes a single item. A name without a folder borrows the folder kept from the last name
 * that had one.
 */
#include "SourceFileItems.h"
#include "services/ValueConversion.h"

namespace ambrel {

namespace {

// An unclosed quote in the source file list takes at most this many characters.
constexpr std::size_t MaxUnclosedName = 9998;

} // namespace

// Example: "C:\data\a.csv" gives "C:\data\", while "a.csv" gives an empty text.
std::string FolderOfName(const std::string& name) {
    const auto cut = name.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

std::vector<std::string> SourceFileItems(const std::string& text) {
    std::vector<std::string> items;
    std::string folder;
    std::string rest(trimSpaces(text));
    while (!rest.empty()) {
        std::string item;
        if (rest.front() == '"') {
            const auto close = rest.find('"', 1);
            if (close == std::string::npos) {
                item = rest.substr(1, MaxUnclosedName);
                rest.clear();
            } else {
                item = rest.substr(1, close - 1);
                rest = std::string(trimSpaces(rest.substr(close + 1)));
            }
        } else {
            item = rest;
            rest.clear();
        }
        // With "C:\d\a.txt" followed by "b.txt", the second item becomes "C:\d\b.txt", and the
        // folder stays "C:\d\" for later names.
        const std::string own = FolderOfName(item);
        if (own.empty())
            item = folder + item;
        else
            folder = own;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace ambrel
