#include <ambrel/Ambrel.h>

#include "model/AmModel.h"
#include "model/files/ModelFile4.h"
#include "model/files/ModelFile5.h"
#include "platform/Platform.h"
#include "services/FileMatch.h"
#include "services/ValueConversion.h"
#include "services/basAm.h"

#include <filesystem>
#include <system_error>

namespace ambrel {

namespace {

constexpr const char* LoadTitle = "Ambrel Load Model";

void showLoadMessage(const std::string& text) {
    currentPlatform().messageBox(text, LoadTitle, MessageButtons::Ok);
}

// Makes the model file's folder current. There are no drives to change on
// this platform; a folder that cannot be entered is skipped.
void enterFolderOf(const std::string& fileName) {
    const std::string folder = SplitFileName(fileName, true, false);
    if (folder.empty())
        return;
    std::error_code ec;
    std::filesystem::current_path(NativePath(folder), ec);
}

} // namespace

bool Ambrel::IsDirtyCheck() {
    try {
        if (!model_->IsDirty)
            return false;
        const MessageAnswer answer = currentPlatform().messageBox(
            "The model has changed.\r\rDo you want to save the changes?", "Ambrel",
            MessageButtons::YesNoCancel);
        switch (answer) {
        case MessageAnswer::Yes: {
            // The Save dialog is always shown, proposing the model file when it exists.
            Variant name = Variant::missing();
            if (FileExists(model_->ModelFile))
                name = Variant::text(model_->ModelFile);
            return !SaveModel(name, true);
        }
        case MessageAnswer::Cancel:
            return true;
        case MessageAnswer::No:
        case MessageAnswer::Ok:
            break;
        }
        return false;
    } catch (...) {
        return false;
    }
}

bool Ambrel::LoadModel(const Variant& ModelFileNameArg) {
    try {
        if (IsDirtyCheck())
            return false;
        // From here on a failed load leaves an empty or partly read model.
        model_ = std::make_unique<AmModel>();

        std::string name;
        if (ModelFileNameArg.isMissing()) {
            name = OpenModelDialog();
            if (name.empty())
                return false;
        } else {
            name = ToText(ModelFileNameArg);
        }
        if (!FileExists(name)) {
            showLoadMessage("Model file '" + name + "' not found.");
            return false;
        }

        ModelFileLines file = ModelFileLines::open(name);
        bool read = false;
        switch (GetModelFileVersion(file)) {
        case 4:
            read = LoadModel4File(*model_, file);
            break;
        case 5:
            read = LoadModel5File(*model_, file);
            break;
        default:
            showLoadMessage("File '" + name + "' is not an Ambrel model.");
            return false;
        }
        if (!read)
            return false;

        // The name of the file read; a freshly read model is not dirty.
        model_->ModelFile = name;
        model_->IsDirty = false;
        enterFolderOf(name);
        isModelLoaded_ = true;
        return true;
    } catch (...) {
        return false;
    }
}

bool Ambrel::SaveModel(Variant& ModelFileNameArg, bool ShowDialog) {
    try {
        if (ModelFileNameArg.isMissing() || ShowDialog)
            ModelFileNameArg = Variant::text(SaveModelDialog(model_->ModelFile));
        const std::string name = ToText(ModelFileNameArg);
        if (name.empty())
            return false;
        const std::string saved = SaveModel5File(*model_, name);
        if (saved.empty())
            return false;
        // The setter marks a new name dirty; the saved model is clean again.
        ModelFile(saved);
        model_->IsDirty = false;
        return true;
    } catch (...) {
        return false;
    }
}

bool Ambrel::SaveModel() {
    Variant name = Variant::missing();
    return SaveModel(name);
}

} // namespace ambrel
