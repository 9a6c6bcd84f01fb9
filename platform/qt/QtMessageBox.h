#pragma once

#include "platform/Platform.h"

namespace ambrel {

// A modal QMessageBox with the text shown as plain text and the first button
// as the default one. Carriage returns break lines as the classic boxes did.
MessageAnswer showQtMessageBox(const std::string& text, const std::string& title,
                               MessageButtons buttons);

} // namespace ambrel
