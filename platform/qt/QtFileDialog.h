#pragma once

#include "platform/Platform.h"

#include <QStringList>

namespace ambrel {

// Name filters for QFileDialog from the "Label|pattern|Label|pattern" form.
// Patterns separated by ";" become space separated, and "*.*" becomes "*"
// because it means every file, also one without an extension.
QStringList qtNameFilters(const std::string& filter);

// A modal QFileDialog for the request; std::nullopt when cancelled.
std::optional<std::vector<std::string>> showQtFileDialog(const FileDialogRequest& request);

} // namespace ambrel
