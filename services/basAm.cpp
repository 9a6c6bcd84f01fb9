#include "basAm.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cctype>

namespace ambrel {

bool YesNoToBool(const std::string& yn) {
    return !yn.empty() && std::toupper(static_cast<unsigned char>(yn[0])) == 'Y';
}

std::string BoolToYesNo(bool b) {
    return b ? "Yes" : "No";
}

// The delimited preview builds its grid rows as tab-separated text, so a tab
// inside a value must not reach it.
std::string ReplaceTabs(std::string text) {
    std::replace(text.begin(), text.end(), '\t', '\x7f');
    return text;
}

void SetBusyPointer(bool on) {
    currentPlatform().setBusyPointer(on);
}

} // namespace ambrel
