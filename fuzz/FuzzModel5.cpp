// Loads arbitrary bytes as a model file, the way LoadModel does: the version
// test first, then the version 5 reader on a fresh model.
#include "QuietPlatform.h"

#include "model/AmModel.h"
#include "model/files/ModelFile5.h"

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
    try {
        ambrel::GetModelFileVersion(file);
    } catch (const ambrel::AmError&) {
        return 0; // an empty file
    }
    ambrel::AmModel model;
    try {
        ambrel::LoadModel5File(model, file);
    } catch (const ambrel::AmError&) {
        // More than 32767 markers or fields: LoadModel answers it with False.
    }
    return 0;
}
