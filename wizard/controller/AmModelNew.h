#pragma once

#include "ControlledWindow.h"
#include "model/AmModel.h"
#include "platform/WizardWindows.h"
#include "source/AmBuf.h"
#include "source/MarkerLineIndex.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ambrel {

// Drives one run of the wizard: a working copy of the model, the source line
// reader, and the state loop on NextForm that shows the wizard windows.
// The message box, the busy pointer, the source file dialog and the windows
// come from the current platform.
class AmModelNew {
public:
    // The number of source lines the wizard works with at most.
    static constexpr std::int32_t LineWindow = 2000;

    AmModelNew();
    ~AmModelNew();
    AmModelNew(const AmModelNew&) = delete;
    AmModelNew& operator=(const AmModelNew&) = delete;

    // What: "NEW" or "MODIFY". True when the user saved into amm.
    bool Start(const std::string& What, AmModel& amm);

    std::string NextForm;
    std::int32_t FileLineCount = 0;

    // The working model and the source reader of this run. The controller
    // starts with an empty model and a closed reader; Start makes fresh ones.
    AmModel& model();
    AmBuf& buf();

    // The marker being edited or tested; reading it while unset creates a
    // marker with the defaults and keeps it.
    AmModelMarker& ActiveMarker();
    // Makes marker (shared, not a copy) the active marker.
    void SetActiveMarker(std::shared_ptr<AmModelMarker> marker);

    std::int16_t MakeActiveMarkerLineIndex(std::int16_t& firstmatch);
    // Throws AmError for an idx outside 0..2000.
    std::int16_t ActiveMarkerLineIndex(std::int16_t idx) const;

    // The two wizard windows of this run, as given to them in Start.
    FixedWizardWindow& fixedWindow();
    DelimitedWizardWindow& delimitedWindow();

private:
    // The source file for a model being modified; false when the user cancelled.
    bool ChooseModifySource(std::string& source);
    void RunStateLoop(const std::string& What, AmModel& amm, bool& saved);
    void SaveInto(const std::string& What, AmModel& amm);

    std::unique_ptr<AmModel> model_;
    std::unique_ptr<AmBuf> buf_;
    std::shared_ptr<AmModelMarker> activeMarker_;
    MarkerLineIndex lineIndex_{};
};

} // namespace ambrel
