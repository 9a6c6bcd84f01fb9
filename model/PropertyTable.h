#pragma once

#include "services/ValueConversion.h"
#include "services/basAm.h"

#include <ambrel/Variant.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ambrel {

// How a version 4 model file gives a property under its key.
enum class V4Reading {
    // A text as it stands, a coded text by its friendly word, a flag as Yes/No,
    // a number strictly.
    Friendly,
    // The number the value starts with (leading spaces skipped), 0 when there is none.
    LeadingNumber,
    // As Friendly, but only while the model read so far is not delimited;
    // DelimitedModels takes the key otherwise.
    FixedModels,
    DelimitedModels,
};

// The friendly form of a coded text member (Typ_FR, ImportType_FR): the word
// a person reads and writes in place of the code.
template <typename Owner> struct WordForm {
    std::string (Owner::*get)() const = nullptr;
    void (Owner::*set)(const std::string&) = nullptr;
};

// One entry of a property index table: a public member of Owner that hosts
// read by number and the model files store. A table lists its entries in
// index order, so entry i is property index i.
template <typename Owner> struct Property {
    // The member's kind is the form a host gets and the conversion let applies:
    // text, Boolean or 16-bit integer.
    using Member = std::variant<std::string Owner::*, bool Owner::*, std::int16_t Owner::*>;

    std::string_view name; // the member's name, as a host lists it
    Member member;
    std::string_view v4Key = {}; // empty: a version 4 file does not give it
    V4Reading v4Reading = V4Reading::Friendly;
    WordForm<Owner> words = {};
};

// The index of the entry named name; a name the table does not hold does not compile.
template <typename Owner, std::size_t N>
consteval std::int16_t propertyIndex(const std::array<Property<Owner>, N>& table,
                                     std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].name == name)
            return static_cast<std::int16_t>(i);
    throw "no property of that name";
}

template <typename Owner, std::size_t N>
constexpr std::array<std::string_view, N>
propertyNames(const std::array<Property<Owner>, N>& table) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i)
        names[i] = table[i].name;
    return names;
}

// The entry of index, or nullptr outside the table.
template <typename Owner, std::size_t N>
const Property<Owner>* propertyAt(const std::array<Property<Owner>, N>& table, std::int16_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? &table[static_cast<std::size_t>(index)]
               : nullptr;
}

// The property as a host reads it: the stored value, in its kind.
template <typename Owner> Variant propertyValue(const Owner& owner, const Property<Owner>& p) {
    if (const auto* text = std::get_if<std::string Owner::*>(&p.member))
        return Variant::text(owner.*(*text));
    if (const auto* flag = std::get_if<bool Owner::*>(&p.member))
        return Variant::boolean(owner.*(*flag));
    return Variant::integer(owner.*std::get<std::int16_t Owner::*>(p.member));
}

// Converts value to the member's kind and stores it. False when it cannot be
// converted; the member then keeps its value.
template <typename Owner>
bool setPropertyValue(Owner& owner, const Property<Owner>& p, const Variant& value) {
    auto store = [](auto& member, const auto& converted) {
        if (converted)
            member = *converted;
        return converted.has_value();
    };
    if (const auto* text = std::get_if<std::string Owner::*>(&p.member)) {
        owner.*(*text) = ToText(value);
        return true;
    }
    if (const auto* flag = std::get_if<bool Owner::*>(&p.member))
        return store(owner.*(*flag), ToBoolean(value));
    return store(owner.*std::get<std::int16_t Owner::*>(p.member), ToInt16(value));
}

// The property as a person reads it in a grid cell: a coded text as its word,
// a flag as "Yes" or "No", a number in decimal.
template <typename Owner> std::string friendlyText(const Owner& owner, const Property<Owner>& p) {
    if (p.words.get)
        return (owner.*p.words.get)();
    if (const auto* text = std::get_if<std::string Owner::*>(&p.member))
        return owner.*(*text);
    if (const auto* flag = std::get_if<bool Owner::*>(&p.member))
        return BoolToYesNo(owner.*(*flag));
    return std::to_string(owner.*std::get<std::int16_t Owner::*>(p.member));
}

// Sets the property from a person's text: a word by its first letter, a flag
// True for a text that starts with Y or y, a text that is no 16-bit number as 0.
template <typename Owner>
void setFriendlyText(Owner& owner, const Property<Owner>& p, const std::string& text) {
    if (p.words.set)
        (owner.*p.words.set)(text);
    else if (const auto* member = std::get_if<std::string Owner::*>(&p.member))
        owner.*(*member) = text;
    else if (const auto* flag = std::get_if<bool Owner::*>(&p.member))
        owner.*(*flag) = YesNoToBool(text);
    else
        owner.*std::get<std::int16_t Owner::*>(p.member) = sixteenBitValue(text);
}

// The friendly texts of the properties a grid row shows, one per column.
template <typename Owner, std::size_t N>
std::vector<std::string> friendlyRow(const Owner& owner,
                                     const std::array<Property<Owner>, N>& table,
                                     std::span<const std::int16_t> columns) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const std::int16_t index : columns)
        cells.push_back(friendlyText(owner, table[static_cast<std::size_t>(index)]));
    return cells;
}

// Sets the properties of a grid row from its cells; a row short of cells
// leaves the properties of the missing columns as they are.
template <typename Owner, std::size_t N>
void setFriendlyRow(Owner& owner, const std::array<Property<Owner>, N>& table,
                    std::span<const std::int16_t> columns, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < columns.size() && c < cells.size(); ++c)
        setFriendlyText(owner, table[static_cast<std::size_t>(columns[c])], cells[c]);
}

} // namespace ambrel
