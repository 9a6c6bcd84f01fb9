// Reads arbitrary bytes with the version 4 reader into a fresh model.
#include "QuietPlatform.h"

#include "model/AmModel.h"
#include "model/files/ModelFile4.h"

#include <ambrel/AmError.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ambrel::fuzzing::installQuietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ambrel::ModelFileLines file(std::string(reinterpret_cast<const char*>(data), size));
    ambrel::AmModel model;
    try {
        ambrel::LoadModel4File(model, file);
    } catch (const ambrel::AmError&) {
        // LoadModel answers a failing read with False; only crashes count here.
    }
    return 0;
}
