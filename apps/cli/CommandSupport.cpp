/*
 * Loads a model file through the designer's LoadModel and, when loading fails, writes one stderr
 * line naming the file and returns false.
 */
#include "CommandSupport.h"

#include <iostream>

namespace ambrel::cli {

bool loadModelFile(Ambrel& designer, const std::string& file) {
    if (designer.LoadModel(Variant::text(file)))
        return true;
    std::cerr << "ambrel-model: cannot load '" << file << "'\n";
    return false;
}

} // namespace ambrel::cli
