#include "ConvertDelimited.h"

#include "delimited/BitmaskCutter.h"
#include "delimited/ScanningCutter.h"
#include "platform/Platform.h"

#include <ambrel/AmError.h>

#include <exception>

namespace ambrel {

namespace delimited {

// Lines with a one-byte delimiter and regular qualifiers, nearly all lines of
// real files, take the bit mask cutter; the scanning cutter reads every other
// line the same way.
bool cutLine(std::string_view line, std::string_view delimiter, std::string_view qualifier,
             std::vector<std::string>& values, std::size_t& filled) {
    using namespace delimited;
    const std::optional<char> q =
        qualifier.size() == 1 ? std::optional<char>(qualifier.front()) : std::nullopt;
    if (delimiter.size() == 1 && q != delimiter.front()) {
        const CutOutcome outcome = cutByBitmasks(line, delimiter.front(), q, values, filled);
        if (outcome != CutOutcome::Irregular)
            return outcome == CutOutcome::Whole;
    }
    return cutByScanning(line, delimiter, qualifier, values, filled);
}

} // namespace delimited

void ConvertDelimited(std::string_view line, std::string_view delimiter, std::string_view qualifier,
                      std::vector<std::string>& values, std::int16_t& count) {
    std::size_t filled = 0;
    try {
        const bool whole =
            delimiter.empty() || delimited::cutLine(line, delimiter, qualifier, values, filled);
        // Slots 0..count, the last one empty; surplus slots of a longer line go.
        values.resize(filled + 1);
        values[filled].clear();
        if (!whole)
            throw AmError(ErrorNumber::TooManyEntries,
                          "The line holds more than 32767 values; the values after the "
                          "32767th are left out.");
    } catch (const std::exception& failure) {
        currentPlatform().messageBox(failure.what(), "Error in ConvertDelimited",
                                     MessageButtons::Ok);
    }
    count = static_cast<std::int16_t>(filled);
}

} // namespace ambrel
