/*
 * Creates the Qt delimited wizard window behind its platform interface.
 */
#include "DelimitedWindowFactory.h"

#include "frmNewD20.h"

namespace ambrel {

std::unique_ptr<DelimitedWizardWindow> createDelimitedWizardWindow() {
    return std::make_unique<frmNewD20>();
}

} // namespace ambrel
