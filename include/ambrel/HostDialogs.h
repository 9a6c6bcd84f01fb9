#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ambrel {

// How a host without a display answers the component's message boxes and
// file dialogs. The settings are process-wide, like the windows they stand
// in for; set them on the host's user-interface thread before the first call
// that may show a box.

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// A message box the component is about to show. Texts are Windows-1252.
struct MessageBoxQuestion {
    std::string title;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    // The answer of a box closed without a choice: Ok, No or Cancel.
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

// Answers a box; an answer that is not one of the box's buttons counts as
// its default answer, and so does an exception.
using MessageBoxHandler = std::function<MessageAnswer(const MessageBoxQuestion&)>;

// A file dialog the component is about to show.
struct FileDialogQuestion {
    bool save = false;
    std::string title;
    // "Label|pattern|Label|pattern"
    std::string filter;
    std::string initialFolder;
    std::string fileName; // the name proposed
    bool multiSelect = false;
};

// The chosen files as full paths, or std::nullopt for a cancelled dialog.
using FileDialogHandler =
    std::function<std::optional<std::vector<std::string>>(const FileDialogQuestion&)>;

enum class DialogMode {
    // Windows when there is a display; without one (no DISPLAY, no
    // WAYLAND_DISPLAY, no QT_QPA_PLATFORM and no QApplication of the host's)
    // the component works as in NonInteractive.
    Automatic,
    // No window at all: each message box is written to stderr as
    // "Title: text -> Answer" and gets its default answer, file dialogs are
    // cancelled, help is refused and the wizard ends without saving.
    NonInteractive,
};

// The handlers take precedence over the mode; an empty function removes one.
void setMessageBoxHandler(MessageBoxHandler handler);
void setFileDialogHandler(FileDialogHandler handler);
void setDialogMode(DialogMode mode);

} // namespace ambrel
