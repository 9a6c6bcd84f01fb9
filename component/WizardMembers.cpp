#include <ambrel/Ambrel.h>

#include "wizard/controller/AmModelNew.h"

namespace ambrel {

// Failures of the wizard run reach the host: neither member catches them.

bool Ambrel::NewModel() {
    if (IsDirtyCheck())
        return false;
    AmModelNew wizard;
    if (!wizard.Start("NEW", *model_))
        return false;
    isModelLoaded_ = true;
    return true;
}

bool Ambrel::ModifyModel() {
    AmModelNew wizard;
    return wizard.Start("MODIFY", *model_);
}

} // namespace ambrel
