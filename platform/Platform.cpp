/*
 * Keeps the installed port in a file-level pointer that starts as null, and falls back to a
 * console port while none is installed. Also maps a button set to the answer of a box closed
 * without a button.
 */
#include "Platform.h"

#include "console/ConsolePlatform.h"

namespace ambrel {

namespace {
Platform* installed = nullptr;
} // namespace

MessageAnswer dismissedAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        break;
    }
    return MessageAnswer::Cancel;
}

Platform& currentPlatform() {
    if (installed)
        return *installed;
    // Created on the first fallback and kept until the program ends; installing a port later
    // leaves it alive for when nullptr is installed again.
    static ConsolePlatform console;
    return console;
}

void setCurrentPlatform(Platform* platform) {
    installed = platform;
}

} // namespace ambrel
