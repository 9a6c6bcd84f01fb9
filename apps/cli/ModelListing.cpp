/*
 * Renders a loaded model in two forms from one walk. printModelListing writes aligned text and
 * printModelJson writes one ordered JSON object. Both visit the parameters, then each marker, then
 * each field through forEachProperty. forEachProperty pairs each index with a name from the
 * compile-time property tables and a value from a getter lambda over the designer. Texts are
 * converted from Windows-1252 to UTF-8 for both outputs.
 */
#include "ModelListing.h"

#include "model/FieldProperties.h"
#include "model/MarkerProperties.h"
#include "model/ModelProperties.h"
#include "services/Cp1252Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <span>
#include <string_view>

namespace ambrel::cli {

namespace {

// The property names of the three index tables, in index order.
constexpr auto ParameterNames = propertyNames(ParameterProperties);
// These tables name indices only; the count of each level comes from the designer, so it may be
// larger or smaller than the table.
constexpr auto MarkerNames = propertyNames(MarkerProperties);
constexpr auto FieldNames = propertyNames(FieldProperties);

// The name of a property index; a later version's extra index shows as its number.
std::string propertyName(std::span<const std::string_view> names, std::int16_t index) {
    // A negative index becomes a huge size_t and also takes the number branch; with a 30-name
    // table, index 32 shows as "#32".
    return static_cast<std::size_t>(index) < names.size()
               ? std::string(names[static_cast<std::size_t>(index)])
               : '#' + std::to_string(index);
}

using PropertyGet = std::function<Variant(std::int16_t)>;

// Visits one level (the parameters, one marker or one field) in index order.
void forEachProperty(std::int16_t count, std::span<const std::string_view> names,
                     const PropertyGet& get,
                     const std::function<void(const std::string&, const Variant&)>& visit) {
    // Names and values are fetched per index, so the visit order is exactly index order.
    for (std::int16_t i = 0; i < count; ++i)
        visit(propertyName(names, i), get(i));
}

// Escaping runs before the Windows-1252 to UTF-8 conversion; the added bytes are ASCII, so the
// conversion leaves them as they are. For example a"b becomes "a\"b".
std::string escapedText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        default:
            out += c;
        }
    }
    return '"' + cp1252ToUtf8(out) + '"';
}

std::string listingValue(const Variant& value) {
    // Booleans are tested first and print as True or False, integers print in decimal, and
    // anything else goes through asText as an escaped, quoted text.
    if (value.isBoolean())
        return value.asBoolean() ? "True" : "False";
    if (value.isInteger())
        return std::to_string(value.asInteger());
    return escapedText(value.asText());
}

// One value column for the whole listing: the longest name of the three tables.
std::size_t nameWidth() {
    // The widest name across all three tables, so every level of the listing shares one value
    // column.
    std::size_t width = 0;
    for (const auto names : {std::span<const std::string_view>(ParameterNames),
                             std::span<const std::string_view>(MarkerNames),
                             std::span<const std::string_view>(FieldNames)}) {
        for (const std::string_view name : names)
            width = std::max(width, name.size());
    }
    return width;
}

void printLevel(std::ostream& out, const std::string& heading, std::int16_t count,
                std::span<const std::string_view> names, const PropertyGet& get) {
    const std::size_t width = nameWidth();
    out << heading << '\n';
    forEachProperty(count, names, get, [&](const std::string& name, const Variant& value) {
        // Names longer than the width, such as "#32", get no padding; there are always at least
        // two spaces before the value.
        const std::size_t pad = width > name.size() ? width - name.size() : 0;
        out << "  " << name << std::string(pad + 2, ' ') << listingValue(value) << '\n';
    });
}

nlohmann::ordered_json jsonValue(const Variant& value) {
    if (value.isBoolean())
        return value.asBoolean();
    if (value.isInteger())
        return value.asInteger();
    // Unlike the text listing, JSON texts are not escaped here, because the JSON library quotes
    // and escapes them when it dumps.
    return cp1252ToUtf8(value.asText());
}

nlohmann::ordered_json jsonLevel(std::int16_t count, std::span<const std::string_view> names,
                                 const PropertyGet& get) {
    // ordered_json keeps insertion order, so the keys stay in index order in the output.
    nlohmann::ordered_json level = nlohmann::ordered_json::object();
    forEachProperty(count, names, get, [&](const std::string& name, const Variant& value) {
        level[name] = jsonValue(value);
    });
    return level;
}

} // namespace

void printModelListing(const Ambrel& designer, std::ostream& out) {
    // The lambdas capture m and f by reference; each is called only inside printLevel, during its
    // own loop step.
    printLevel(out, "Parameters", designer.ParameterPropertyCount(), ParameterNames,
               [&](std::int16_t i) { return designer.ParameterPropertyGet(i); });
    for (std::int16_t m = 0; m < designer.MarkerCount(); ++m) {
        printLevel(out, "Marker " + std::to_string(m), designer.MarkerPropertyCount(), MarkerNames,
                   [&](std::int16_t i) { return designer.MarkerPropertyGet(m, i); });
    }
    for (std::int16_t f = 0; f < designer.FieldCount(); ++f) {
        printLevel(out, "Field " + std::to_string(f), designer.FieldPropertyCount(), FieldNames,
                   [&](std::int16_t i) { return designer.FieldPropertyGet(f, i); });
    }
}

void printModelJson(const Ambrel& designer, std::ostream& out) {
    nlohmann::ordered_json model;
    model["parameters"] =
        jsonLevel(designer.ParameterPropertyCount(), ParameterNames,
                  [&](std::int16_t i) { return designer.ParameterPropertyGet(i); });
    model["markers"] = nlohmann::ordered_json::array();
    for (std::int16_t m = 0; m < designer.MarkerCount(); ++m) {
        model["markers"].push_back(
            jsonLevel(designer.MarkerPropertyCount(), MarkerNames,
                      [&](std::int16_t i) { return designer.MarkerPropertyGet(m, i); }));
    }
    model["fields"] = nlohmann::ordered_json::array();
    for (std::int16_t f = 0; f < designer.FieldCount(); ++f) {
        model["fields"].push_back(
            jsonLevel(designer.FieldPropertyCount(), FieldNames,
                      [&](std::int16_t i) { return designer.FieldPropertyGet(f, i); }));
    }
    // dump(2) indents the JSON by two spaces.
    out << model.dump(2) << '\n';
}

} // namespace ambrel::cli
