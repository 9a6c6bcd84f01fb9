/*
 * Hands out the one settings object of the process, built on the first call.
 */
#include "ProcessSettings.h"

namespace ambrel {

ProcessSettings& processSettings() {
    static ProcessSettings settings;
    return settings;
}

} // namespace ambrel
