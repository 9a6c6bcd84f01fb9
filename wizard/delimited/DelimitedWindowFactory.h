#pragma once

#include "platform/WizardWindows.h"

#include <memory>

namespace ambrel {

// Makes the delimited wizard window frmNewD20 for the Qt platform's factory.
std::unique_ptr<DelimitedWizardWindow> createDelimitedWizardWindow();

} // namespace ambrel
