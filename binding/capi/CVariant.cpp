/*
 * Converts values between the C structs ambrel_variant and ambrel_result and the C++ Variant.
 * toVariant validates what a C caller passed; copyText and copyResult write outputs into buffers
 * the caller owns and report truncation.
 */
#include "CVariant.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace ambrel::capi {

namespace {

// The caller's type tag as a number: a C caller may pass any value, and
// reading one outside the enumeration through the enum type is undefined.
std::underlying_type_t<ambrel_variant_type> typeTag(const ambrel_variant& value) {
    std::underlying_type_t<ambrel_variant_type> tag;
    // Copying the bytes into the underlying integer never forms an enum value out of range.
    std::memcpy(&tag, &value.type, sizeof tag);
    return tag;
}

} // namespace

std::optional<Variant> toVariant(const ambrel_variant* value) {
    if (!value)
        return Variant::missing();
    switch (typeTag(*value)) {
    case AMBREL_EMPTY:
        return Variant();
    case AMBREL_MISSING:
        return Variant::missing();
    case AMBREL_TEXT:
        // A NULL text with length 0 is read as an empty text; NULL with any other length is
        // malformed.
        if (!value->text && value->text_length != 0)
            return std::nullopt;
        return Variant::text(std::string(value->text ? value->text : "", value->text_length));
    case AMBREL_INTEGER:
        return Variant::integer(value->value);
    case AMBREL_BOOLEAN:
        return Variant::boolean(value->value != 0);
    }
    // Any tag outside the five cases ends here.
    return std::nullopt;
}

ambrel_status copyText(const std::string& text, char* buffer, std::size_t capacity,
                       std::size_t* length) {
    if (length)
        *length = text.size();
    // A NULL buffer acts as capacity 0, so only the length is reported.
    if (!buffer)
        capacity = 0;
    const std::size_t copied = std::min(text.size(), capacity);
    if (copied > 0)
        std::memcpy(buffer, text.data(), copied);
    // A NUL is added only when there is room after the bytes. Text "abc" with capacity 4 gives
    // "abc\0" and AMBREL_OK. Capacity 3 gives "abc" with no NUL and still AMBREL_OK. Capacity 2
    // gives "ab" and AMBREL_TRUNCATED.
    if (copied < capacity)
        buffer[copied] = '\0';
    return copied < text.size() ? AMBREL_TRUNCATED : AMBREL_OK;
}

namespace {

ambrel_variant_type typeOf(const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Empty:
        return AMBREL_EMPTY;
    case Variant::Type::Missing:
        return AMBREL_MISSING;
    case Variant::Type::Text:
        return AMBREL_TEXT;
    case Variant::Type::Integer:
        return AMBREL_INTEGER;
    case Variant::Type::Boolean:
        return AMBREL_BOOLEAN;
    }
    // Reached only by a Type value outside the named ones.
    return AMBREL_EMPTY;
}

} // namespace

ambrel_status copyResult(const Variant& value, ambrel_result& result) {
    result.type = typeOf(value);
    // Both the integer and the text form are filled, whatever the type.
    result.value = value.asInteger();
    return copyText(value.asText(), result.text, result.text_capacity, &result.text_length);
}

} // namespace ambrel::capi
