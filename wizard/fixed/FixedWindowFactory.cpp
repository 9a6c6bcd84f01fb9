/*
 * Returns the fixed wizard window as a frmNewF30 owned by the caller.
 */
#include "FixedWindowFactory.h"

#include "frmNewF30.h"

namespace ambrel {

std::unique_ptr<FixedWizardWindow> createFixedWizardWindow() {
    return std::make_unique<frmNewF30>();
}

} // namespace ambrel
