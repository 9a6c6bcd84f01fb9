#pragma once

#include <ambrel/Variant.h>
#include <ambrel/ambrel_c.h>

#include <optional>
#include <string>

namespace ambrel::capi {

// The Variant a C caller passed: NULL is missing; std::nullopt when the
// variant is not well formed (unknown type, text bytes missing).
std::optional<Variant> toVariant(const ambrel_variant* value);

// Copies a text into a caller's buffer as far as it fits, with a NUL when
// there is room, and reports the full length (length may be NULL).
ambrel_status copyText(const std::string& text, char* buffer, std::size_t capacity,
                       std::size_t* length);

// Fills a caller's result; its text goes into the buffer the caller set.
ambrel_status copyResult(const Variant& value, ambrel_result& result);

} // namespace ambrel::capi
