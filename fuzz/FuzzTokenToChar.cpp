// Decodes arbitrary texts as delimiter tokens.
#include "services/basAm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string token(reinterpret_cast<const char*>(data), size);
    const std::string decoded = ambrel::TokenToChar(token);
    // A token gives at most one character; any other text comes back as it is.
    if (decoded.size() > 1 && decoded != token)
        std::abort();
    return 0;
}
