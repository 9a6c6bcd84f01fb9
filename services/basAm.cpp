#include "basAm.h"

#include <cctype>

namespace ambrel {

bool YesNoToBool(const std::string& yn) {
    return !yn.empty() && std::toupper(static_cast<unsigned char>(yn[0])) == 'Y';
}

std::string BoolToYesNo(bool b) {
    return b ? "Yes" : "No";
}

} // namespace ambrel
