#pragma once

#include "model/AmModel.h"
#include "source/AmBuf.h"
#include "source/MarkerLineIndex.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ambrel {

class Platform;
class FixedWizardWindow;
class DelimitedWizardWindow;

// Drives one run of the wizard: a working copy of the model, the source line
// reader, and the state loop on NextForm that shows the wizard windows.
class AmModelNew {
public:
    explicit AmModelNew(Platform& platform);
    AmModelNew();
    ~AmModelNew();

    // What: "NEW" or "MODIFY". True when the user saved into amm.
    bool Start(const std::string& What, AmModel& amm);

    std::string NextForm;
    std::int32_t FileLineCount = 0;

    // The working model and the source reader of this run (created by Start).
    AmModel& model();
    AmBuf& buf();

    // The marker being edited or tested; reading it while unset creates a
    // marker with the defaults and keeps it.
    AmModelMarker& ActiveMarker();
    // Makes marker (shared, not a copy) the active marker.
    void SetActiveMarker(std::shared_ptr<AmModelMarker> marker);

    std::int16_t MakeActiveMarkerLineIndex(std::int16_t& firstmatch);
    std::int16_t ActiveMarkerLineIndex(std::int16_t idx) const;

    // The two wizard windows of this run, as given to them in Start.
    FixedWizardWindow& fixedWindow();
    DelimitedWizardWindow& delimitedWindow();

private:
    Platform& platform_;
    std::unique_ptr<AmModel> model_;
    std::unique_ptr<AmBuf> buf_;
    std::shared_ptr<AmModelMarker> activeMarker_;
    MarkerLineIndex lineIndex_{};
};

} // namespace ambrel
