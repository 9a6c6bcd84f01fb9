#pragma once

#include "platform/testing/ScriptedPlatform.h"
#include "wizard/delimited/frmNewD20.h"
#include "wizard/fixed/frmNewF30.h"

namespace ambrel::testing {

// The scripted port with the real wizard windows in place of scripted ones.
class WizardWindowsPlatform : public ScriptedPlatform {
public:
    frmNewF30 fixed;
    frmNewD20 delimited;
    FixedWizardWindow& fixedWizardWindow() override { return fixed; }
    DelimitedWizardWindow& delimitedWizardWindow() override { return delimited; }
};

} // namespace ambrel::testing
