/*
 * Helpers for the designer's C functions. A result is stored in designer.lastResult before it is
 * copied out, so ambrel_last_result can give it again. textArgument turns a pointer and length
 * into a string.
 */
#include "Designer.h"

#include "CVariant.h"

#include <utility>

namespace ambrel::capi {

ambrel_status giveResult(ambrel_designer& designer, Variant value, ambrel_result* out) {
    designer.lastResult = std::move(value);
    return out ? copyResult(designer.lastResult, *out) : AMBREL_OK;
}

ambrel_status giveText(ambrel_designer& designer, std::string text, char* buffer,
                       std::size_t capacity, std::size_t* length) {
    designer.lastResult = Variant::text(std::move(text));
    return copyText(designer.lastResult.asText(), buffer, capacity, length);
}

std::optional<std::string> textArgument(const char* text, std::size_t length) {
    if (!text)
        return length == 0 ? std::optional<std::string>(std::string()) : std::nullopt;
    return std::string(text, length);
}

} // namespace ambrel::capi
