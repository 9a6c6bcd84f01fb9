#pragma once

#include <ambrel/Ambrel.h>

#include <string>

namespace ambrel::cli {

// Loads a model file (version 4 or 5) into the designer. On failure the
// component has already said why on stderr when it had a reason to show;
// this adds one line naming the file, and returns false.
bool loadModelFile(Ambrel& designer, const std::string& file);

} // namespace ambrel::cli
