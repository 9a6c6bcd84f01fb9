// Compiles arbitrary marker strings and tests arbitrary lines against them.
#include "model/AmModelMarker.h"

#include <ambrel/AmError.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first line is the marker string, every further line is tested.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto end = input.find('\n');
    ambrel::AmModelMarker marker;
    marker.Str = input.substr(0, end);
    try {
        marker.MatchInit();
    } catch (const ambrel::AmError&) {
        return 0;
    }
    for (std::size_t start = end; start != std::string::npos && start < input.size();) {
        const auto next = input.find('\n', start + 1);
        marker.Match(input.substr(start + 1, next == std::string::npos ? next : next - start - 1));
        start = next;
    }
    return 0;
}
