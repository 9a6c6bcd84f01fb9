/*
 * Runs one wizard session for a new or modified model. Start builds a fresh working model (a copy
 * of amm when modifying) and a fresh source reader, opens the source, hands the controller to both
 * wizard windows and then runs the state loop. The loop shows the window named by NextForm; the
 * shown window sets NextForm to steer the next step. A save step copies the working model into
 * amm. The marker line index is rebuilt from the active marker on request.
 */
#include "AmModelNew.h"

#include "platform/Platform.h"
#include "services/basAm.h"

#include <ambrel/AmError.h>

namespace ambrel {

namespace {

constexpr const char* SourceDialogTitle = "File to Import:";
constexpr const char* NoSourceQuestion =
    "Source file not specified or not found, do you want to select a source file?";

// Hands the controller to a window that works for it.
template <typename Window> void handOver(Window& window, AmModelNew* controller) {
    // A window that does not implement ControlledWindow is skipped without error.
    if (auto* controlled = dynamic_cast<ControlledWindow*>(&window))
        controlled->setController(controller);
}

// Closes the reader however Start ends, also when a failure ends it early.
class ReaderCloser {
public:
    explicit ReaderCloser(AmBuf& buf)
        : buf_(buf) {}
    // The destructor closes the reader on every way out of Start: a cancelled dialog, a thrown
    // error, or the normal end.
    ~ReaderCloser() { buf_.FileClose(); }
    ReaderCloser(const ReaderCloser&) = delete;
    ReaderCloser& operator=(const ReaderCloser&) = delete;

private:
    AmBuf& buf_;
};

} // namespace

// The model and reader exist from construction on, so model() and buf() can be called before
// Start.
AmModelNew::AmModelNew()
    : model_(std::make_unique<AmModel>())
    , buf_(std::make_unique<AmBuf>()) {}

AmModelNew::~AmModelNew() = default;

AmModel& AmModelNew::model() {
    return *model_;
}

AmBuf& AmModelNew::buf() {
    return *buf_;
}

AmModelMarker& AmModelNew::ActiveMarker() {
    // Created lazily with default settings and kept, so later calls return the same marker.
    if (!activeMarker_)
        activeMarker_ = std::make_shared<AmModelMarker>();
    return *activeMarker_;
}

void AmModelNew::SetActiveMarker(std::shared_ptr<AmModelMarker> marker) {
    activeMarker_ = std::move(marker);
}

FixedWizardWindow& AmModelNew::fixedWindow() {
    return currentPlatform().fixedWizardWindow();
}

DelimitedWizardWindow& AmModelNew::delimitedWindow() {
    return currentPlatform().delimitedWizardWindow();
}

bool AmModelNew::Start(const std::string& What, AmModel& amm) {
    // Each run starts from a new model, so edits left over from an earlier run do not carry into
    // this one.
    model_ = std::make_unique<AmModel>();
    if (What == "MODIFY")
        model_->CopyFrom(amm);
    buf_ = std::make_unique<AmBuf>();
    // The closer must bind to the new reader, so it has to follow the reassignment of buf_.
    ReaderCloser closer(*buf_);

    if (What == "NEW") {
        model_->SourceFile = OpenFileDialog(SourceDialogTitle);
        // An empty path means the dialog was cancelled; the run ends without saving.
        if (model_->SourceFile.empty())
            return false;
        buf_->FileOpen(model_->SourceFile, LineWindow, 0);
    }
    if (What == "MODIFY") {
        std::string source;
        if (!ChooseModifySource(source))
            return false;
        buf_->FileOpen(source, LineWindow, 0);
    }

    const std::int32_t lastLine = buf_->LastLineNo();
    // A negative LastLineNo makes the count the whole window of 2000 lines. Otherwise line numbers
    // count from 0, so a last line of 4 gives 5 lines.
    FileLineCount = lastLine < 0 ? LineWindow : lastLine + 1;

    // The controller is handed to the windows before the loop shows them, so they can set
    // NextForm.
    handOver(delimitedWindow(), this);
    handOver(fixedWindow(), this);

    // A new model starts on the start page; a modified one goes to the fixed page when ImportType
    // is "F" and to the delimited page otherwise.
    if (What == "NEW")
        NextForm = "00Next";
    else
        NextForm = model_->ImportType == "F" ? "FixedModify" : "DelimModify";
    currentPlatform().setBusyPointer(false);

    bool saved = false;
    RunStateLoop(What, amm, saved);
    return saved;
}

// The stored source files are tried in order until one exists. If none does, the user is asked.
// Yes opens the file dialog, and an empty pick cancels. No goes on with an empty source, which
// Start still passes to FileOpen. Any other answer cancels.
bool AmModelNew::ChooseModifySource(std::string& source) {
    source = model_->SourceFileFirst();
    while (!source.empty() && !FileExists(source))
        source = model_->SourceFileNext();
    if (!source.empty())
        return true;

    switch (currentPlatform().messageBox(NoSourceQuestion, "Ambrel", MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        source = OpenFileDialog(SourceDialogTitle);
        if (source.empty())
            return false;
        model_->SourceFile = source;
        return true;
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

void AmModelNew::RunStateLoop(const std::string& What, AmModel& amm, bool& saved) {
    while (NextForm != "None") {
        const std::string step = NextForm;
        // NextForm is reset before the window is shown, so the loop ends unless that window sets
        // it again. A save step and any unknown step therefore end the loop.
        NextForm = "None";
        if (step == "00Next") {
            fixedWindow().ShowStart();
        } else if (step == "FixedModify") {
            fixedWindow().ShowModifyFixed();
        } else if (step == "DelimModify") {
            delimitedWindow().setPlacement({WindowState::Maximized, 0, 0, 9400, 7000});
            delimitedWindow().ShowModify();
        } else if (step == "FixedSave" || step == "DelimSave") {
            SaveInto(What, amm);
            saved = true;
        }
    }
}

// For a new model, the model, table, log and database names are derived in a chain from the source
// file name. A modified model keeps the names it was copied with. amm is then marked dirty.
void AmModelNew::SaveInto(const std::string& What, AmModel& amm) {
    if (What == "NEW") {
        AmModel& m = *model_;
        m.ModelFile = SplitFileName(m.SourceFile, true, true) + ".amm";
        m.DestTable = SplitFileName(m.ModelFile, false, true);
        m.LogFile = m.DestTable + ".log";
        m.DestDBFile = m.DestTable + ".mdb";
    }
    amm.CopyFrom(*model_);
    amm.IsDirty = true;
}

std::int16_t AmModelNew::MakeActiveMarkerLineIndex(std::int16_t& firstmatch) {
    // Rebuilds lineIndex_ over FileLineCount lines for the active marker, creating a default
    // marker if none is set.
    return MakeMarkerLineIndex(*buf_, FileLineCount, ActiveMarker(), lineIndex_, firstmatch);
}

std::int16_t AmModelNew::ActiveMarkerLineIndex(std::int16_t idx) const {
    // idx must fall inside lineIndex_; a negative or too-large idx throws AmError with
    // InvalidProcedureCall.
    if (idx < 0 || static_cast<std::size_t>(idx) >= lineIndex_.size())
        throw AmError(ErrorNumber::InvalidProcedureCall,
                      "Marker line index " + std::to_string(idx) + " out of range");
    return lineIndex_[static_cast<std::size_t>(idx)];
}

} // namespace ambrel
