#pragma once

#include <memory>
#include <string>

namespace ambrel {
class AmModel;
}

namespace ambrel::import {

// Reads a model file (version 4 or 5) for a run; its ModelFile becomes the
// name given, so relative source and log names are taken from its folder.
// Throws AmError (ImportFailed) with one clear message when the file is
// missing, a folder, unreadable or no model.
std::unique_ptr<AmModel> loadModelForImport(const std::string& file);

} // namespace ambrel::import
