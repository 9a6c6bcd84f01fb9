#pragma once

#include "platform/WizardWindows.h"

#include <memory>

namespace ambrel {

// The fixed wizard window frmNewF30 on Qt Widgets.
std::unique_ptr<FixedWizardWindow> createFixedWizardWindow();

} // namespace ambrel
