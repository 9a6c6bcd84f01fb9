// Reads item after item from arbitrary bytes until the file ends.
#include "model/files/ModelFile5.h"

#include <ambrel/AmError.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ambrel::ModelFileLines file(std::string(reinterpret_cast<const char*>(data), size));
    try {
        while (!file.atEnd()) {
            const auto item = ambrel::ReadModel5Item(file);
            // An item never holds more than the file did.
            if (item && item->value.size() > 2 * size)
                std::abort();
        }
    } catch (const ambrel::AmError&) {
        // A quoted value left open at the end of the file.
    }
    return 0;
}
