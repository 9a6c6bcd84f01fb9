#pragma once

#include "import/PreviewRun.h"

namespace ambrel {

class AmModel;
class AmModelNew;

// The records model makes of the source lines the wizard holds.
import::RecordPreview previewWizardLines(AmModelNew& wizard, const AmModel& model);

} // namespace ambrel
