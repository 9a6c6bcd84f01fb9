#pragma once

#include "import/ImportRunOptions.h"

#include <string>

namespace ambrel::import {

// One warning as a line of text: "file:line: field 'name': message: "text"".
std::string warningLine(const Warning& warning);

} // namespace ambrel::import
