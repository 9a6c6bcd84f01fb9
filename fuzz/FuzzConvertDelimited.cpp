// Splits arbitrary lines by arbitrary delimiters and qualifiers. The first
// byte gives the delimiter's length (0 to 3), the second the qualifier's
// (0 to 2); their bytes follow, and the rest is the line.
#include "QuietPlatform.h"

#include "source/ConvertDelimited.h"
#include "source/delimited/ScanningCutter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ambrel::fuzzing::installQuietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t delimiterLength = std::min<std::size_t>(input[0] % 4, size - 2);
    const std::size_t qualifierLength =
        std::min<std::size_t>(static_cast<unsigned char>(input[1]) % 3, size - 2 - delimiterLength);
    input.remove_prefix(2);
    const std::string_view delimiter = input.substr(0, delimiterLength);
    const std::string_view qualifier = input.substr(delimiterLength, qualifierLength);
    const std::string_view line = input.substr(delimiterLength + qualifierLength);

    std::vector<std::string> values{"left over"};
    std::int16_t count = -1;
    ambrel::ConvertDelimited(line, delimiter, qualifier, values, count);

    // Slots 0..count, the last one empty; no value is longer than the line.
    if (count < 0 || values.size() != static_cast<std::size_t>(count) + 1 || !values.back().empty())
        std::abort();
    std::size_t total = 0;
    for (const std::string& value : values)
        total += value.size();
    if (total > line.size())
        std::abort();
    // Without a one-character qualifier, the values joined by the delimiter give the line back.
    if (qualifier.size() != 1 && !delimiter.empty() && count < 32767) {
        std::string joined;
        for (std::int16_t i = 0; i < count; ++i)
            joined += (i ? std::string(delimiter) : std::string()) + values[i];
        if (joined != line)
            std::abort();
    }
    // Regular lines are cut from bit masks; every line must read as the
    // scanning cutter, which finds one value after the other, reads it.
    if (!delimiter.empty()) {
        std::vector<std::string> scanned;
        std::size_t filled = 0;
        ambrel::delimited::cutByScanning(line, delimiter, qualifier, scanned, filled);
        scanned.resize(filled + 1);
        scanned.back().clear();
        if (scanned != values)
            std::abort();
    }
    return 0;
}
