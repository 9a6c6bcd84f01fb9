/*
 * Turns every backslash in a name into a slash and keeps all other bytes.
 */
#include "NativePath.h"

namespace ambrel {

std::string NativePath(std::string name) {
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    return name;
}

} // namespace ambrel
