#pragma once

#include "TextViewer.h"
#include "WizardWindows.h"

#include <ambrel/HostDialogs.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ambrel {

// The answer of a box that was dismissed without a button: the safe "no".
MessageAnswer dismissedAnswer(MessageButtons buttons);

enum class FileDialogKind { Open, Save };

struct FileDialogOptions {
    bool hideReadOnly = false;
    bool fileMustExist = false;
    bool allowMultiSelect = false;
    bool explorerStyle = false;
    bool longNames = false;
    friend bool operator==(const FileDialogOptions&, const FileDialogOptions&) = default;
};

// Everything one open or save dialog is asked to do. The filter is in the
// "Label|pattern|Label|pattern" form; filterIndex counts pairs from 1.
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::optional<std::string> initialFolder;
    std::string fileName;
    FileDialogOptions options;
};

// The local date and time, as the model file writer stamps it.
struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// The one port through which logic reaches the platform: message boxes, file
// dialogs, help, mouse pointer, clock, and the component's windows.
// Texts are 8-bit Windows-1252 bytes on both sides of the port.
class Platform {
public:
    virtual ~Platform() = default;

    // Modal message box; returns the button chosen.
    virtual MessageAnswer messageBox(const std::string& text, const std::string& title,
                                     MessageButtons buttons) = 0;

    // Modal file dialog. std::nullopt when the user cancelled; otherwise the chosen
    // files as full paths (one entry unless the request allows several).
    virtual std::optional<std::vector<std::string>>
    fileDialog(const FileDialogRequest& request) = 0;

    // Shows helpFile at its contents (no topic) or at a topic number.
    // Throws AmError with a description when the help cannot be shown.
    virtual void showHelp(const std::string& helpFile, std::optional<int> topic) = 0;

    virtual void setBusyPointer(bool busy) = 0;

    virtual LocalDateTime now() = 0;

    // The wizard windows live as long as the platform, like the classic global
    // forms: state a window keeps between wizard runs survives.
    virtual FixedWizardWindow& fixedWizardWindow() = 0;
    virtual DelimitedWizardWindow& delimitedWizardWindow() = 0;

    // A new text viewer window for every call. Destroying the handle of a viewer
    // that is still shown modeless leaves the window open until the user closes it.
    virtual std::unique_ptr<TextViewer> createTextViewer() = 0;
};

// The port in use. Until a platform is installed it is the console platform.
Platform& currentPlatform();
// Installs a port (not owned); nullptr goes back to the console platform.
void setCurrentPlatform(Platform* platform);

} // namespace ambrel
