#pragma once

#include <string>

namespace ambrel {

// The values shared by every Ambrel object of the process: the software name
// and key given to Initialize, and the help file.
struct ProcessSettings {
    std::string softwareName;
    std::string softwareKey;
    std::string helpFile;
};

ProcessSettings& processSettings();

} // namespace ambrel
