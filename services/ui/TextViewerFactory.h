#pragma once

#include "platform/TextViewer.h"

#include <memory>

namespace ambrel {

// A new frmTextEditor window behind the port's TextViewer handle. Dropping the
// handle of a viewer shown modeless leaves the window open for the user.
std::unique_ptr<TextViewer> createTextViewer();

} // namespace ambrel
