#pragma once

#include "Platform.h"

namespace ambrel {

// The system's local date and time; shared by the real ports.
LocalDateTime localNow();

} // namespace ambrel
