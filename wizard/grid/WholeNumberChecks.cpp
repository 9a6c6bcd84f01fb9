#include "WholeNumberChecks.h"

#include "platform/Platform.h"
#include "services/ValueConversion.h"

#include <optional>

namespace ambrel {

namespace {

bool refuse() {
    currentPlatform().messageBox("Invalid property value", "Ambrel", MessageButtons::Ok);
    return false;
}

bool checkWholeNumber(const std::string& text, std::int32_t& value, bool (*accepts)(std::int32_t)) {
    // The model's text conversion rounds halves to even and refuses what does
    // not fit 16 bits, which is exactly the rule of these cells.
    const std::optional<std::int16_t> number = ToInt16(Variant(text));
    if (!number || !accepts(*number))
        return refuse();
    value = *number;
    return true;
}

} // namespace

bool CheckInteger(const std::string& text, std::int32_t& value) {
    return checkWholeNumber(text, value, [](std::int32_t) { return true; });
}

bool CheckPositiveInteger(const std::string& text, std::int32_t& value) {
    return checkWholeNumber(text, value, [](std::int32_t n) { return n > 0; });
}

bool CheckNonNegativeInteger(const std::string& text, std::int32_t& value) {
    return checkWholeNumber(text, value, [](std::int32_t n) { return n >= 0; });
}

} // namespace ambrel
