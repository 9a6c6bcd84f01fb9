#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace ambrel {

// The tagged value of the host interface: nothing (empty), a missing-argument
// marker, a text of 8-bit characters, a signed 16-bit integer or a Boolean.
// Booleans keep the host form: True is -1, False is 0.
class Variant {
public:
    enum class Type { Empty, Missing, Text, Integer, Boolean };

    Variant() = default;
    Variant(std::string text)
        : value_(std::move(text)) {}
    Variant(const char* text)
        : value_(std::string(text)) {}

    static Variant missing() { return Variant(MissingTag{}); }
    static Variant text(std::string s) { return Variant(std::move(s)); }
    static Variant integer(std::int16_t v) { return Variant(v); }
    static Variant boolean(bool v) {
        return Variant(BooleanValue{static_cast<std::int16_t>(v ? -1 : 0)});
    }

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isMissing() const { return type() == Type::Missing; }
    bool isText() const { return type() == Type::Text; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isBoolean() const { return type() == Type::Boolean; }

    // The text held; an empty text for any other type.
    const std::string& asText() const {
        static const std::string none;
        const auto* s = std::get_if<std::string>(&value_);
        return s ? *s : none;
    }
    // The integer held, or -1 / 0 for a Boolean; 0 for any other type.
    std::int16_t asInteger() const {
        if (const auto* i = std::get_if<std::int16_t>(&value_))
            return *i;
        if (const auto* b = std::get_if<BooleanValue>(&value_))
            return b->raw;
        return 0;
    }
    // A Boolean or integer counts as True when it is not 0; other types are False.
    bool asBoolean() const { return asInteger() != 0; }

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    struct MissingTag {
        friend bool operator==(MissingTag, MissingTag) = default;
    };
    struct BooleanValue {
        std::int16_t raw;
        friend bool operator==(BooleanValue, BooleanValue) = default;
    };

    explicit Variant(MissingTag tag)
        : value_(tag) {}
    explicit Variant(std::int16_t v)
        : value_(v) {}
    explicit Variant(BooleanValue b)
        : value_(b) {}

    std::variant<std::monostate, MissingTag, std::string, std::int16_t, BooleanValue> value_;
};

} // namespace ambrel
