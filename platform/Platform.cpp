#include "Platform.h"

#include "console/ConsolePlatform.h"

namespace ambrel {

namespace {
Platform* installed = nullptr;
} // namespace

Platform& currentPlatform() {
    if (installed)
        return *installed;
    static ConsolePlatform console;
    return console;
}

void setCurrentPlatform(Platform* platform) {
    installed = platform;
}

} // namespace ambrel
