#pragma once

#include "platform/Platform.h"
#include "platform/console/ConsolePlatform.h"

#include <ostream>

namespace ambrel::fuzzing {

// Message boxes of the code under test are answered like the console port
// answers them but printed nowhere, so a run shows only the fuzzer's output.
inline void installQuietPlatform() {
    static std::ostream discard(nullptr);
    static ConsolePlatform quiet(discard);
    setCurrentPlatform(&quiet);
}

} // namespace ambrel::fuzzing
