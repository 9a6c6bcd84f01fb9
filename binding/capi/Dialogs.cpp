// The C functions that let a host answer the component's message boxes and
// file dialogs itself.
#include <ambrel/HostDialogs.h>
#include <ambrel/ambrel.h>

#include <string>
#include <vector>

using namespace ambrel;

// Collects the paths the host reports through ambrel_file_dialog_choose while one file dialog
// callback runs.
struct ambrel_file_dialog {
    std::vector<std::string> chosen;
};

namespace {

int answerCode(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return AMBREL_ANSWER_OK;
    case MessageAnswer::Yes:
        return AMBREL_ANSWER_YES;
    case MessageAnswer::No:
        return AMBREL_ANSWER_NO;
    case MessageAnswer::Cancel:
        // Cancel falls through to the return below, so it gets the same code as any value outside
        // the enumeration.
        break;
    }
    return AMBREL_ANSWER_CANCEL;
}

// An unknown code gives the box's default answer.
MessageAnswer answerOf(int code, MessageAnswer fallback) {
    switch (code) {
    case AMBREL_ANSWER_OK:
        return MessageAnswer::Ok;
    case AMBREL_ANSWER_YES:
        return MessageAnswer::Yes;
    case AMBREL_ANSWER_NO:
        return MessageAnswer::No;
    case AMBREL_ANSWER_CANCEL:
        return MessageAnswer::Cancel;
    default:
        return fallback;
    }
}

int buttonsCode(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return AMBREL_BUTTONS_OK;
    case MessageButtons::YesNo:
        return AMBREL_BUTTONS_YES_NO;
    case MessageButtons::YesNoCancel:
        // YesNoCancel, like any other unnamed value, takes the three-button code below.
        break;
    }
    return AMBREL_BUTTONS_YES_NO_CANCEL;
}

} // namespace

extern "C" {

ambrel_status ambrel_set_message_box_callback(ambrel_message_box_callback callback,
                                              void* user_data) {
    try {
        // A NULL callback removes the handler.
        if (!callback) {
            setMessageBoxHandler(nullptr);
            return AMBREL_OK;
        }
        // The function pointer and user_data are captured by value; user_data must stay valid
        // while the handler is installed. Title and text go out as pointer and length.
        setMessageBoxHandler([callback, user_data](const MessageBoxQuestion& box) {
            const int code =
                callback(user_data, box.title.c_str(), box.title.size(), box.text.c_str(),
                         box.text.size(), buttonsCode(box.buttons), answerCode(box.defaultAnswer));
            // A code the host returns that matches no answer falls back to the box's default
            // answer.
            return answerOf(code, box.defaultAnswer);
        });
        return AMBREL_OK;
    } catch (...) {
        return AMBREL_FAILED;
    }
}

ambrel_status ambrel_set_file_dialog_callback(ambrel_file_dialog_callback callback,
                                              void* user_data) {
    try {
        if (!callback) {
            setFileDialogHandler(nullptr);
            return AMBREL_OK;
        }
        setFileDialogHandler([callback, user_data](const FileDialogQuestion& question)
                                 -> std::optional<std::vector<std::string>> {
            // Lives only for this callback, so the host may use the handle only inside the call.
            ambrel_file_dialog dialog;
            const int chosen = callback(
                user_data, &dialog, question.save ? 1 : 0, question.title.c_str(),
                question.title.size(), question.filter.c_str(), question.filter.size(),
                question.initialFolder.c_str(), question.initialFolder.size(),
                question.fileName.c_str(), question.fileName.size(), question.multiSelect ? 1 : 0);
            // A zero return means the dialog was cancelled. Any other value gives the chosen
            // paths, which may be an empty list.
            if (!chosen)
                return std::nullopt;
            return std::move(dialog.chosen);
        });
        return AMBREL_OK;
    } catch (...) {
        return AMBREL_FAILED;
    }
}

ambrel_status ambrel_file_dialog_choose(ambrel_file_dialog* dialog, const char* path,
                                        size_t path_length) {
    // A NULL path is accepted only with length 0, and adds an empty path.
    if (!dialog || (!path && path_length != 0))
        return AMBREL_INVALID_ARGUMENT;
    try {
        dialog->chosen.emplace_back(path ? path : "", path_length);
        return AMBREL_OK;
    } catch (...) {
        return AMBREL_FAILED;
    }
}

ambrel_status ambrel_set_dialog_mode(int mode) {
    switch (mode) {
    case AMBREL_DIALOGS_AUTOMATIC:
        setDialogMode(DialogMode::Automatic);
        return AMBREL_OK;
    case AMBREL_DIALOGS_NON_INTERACTIVE:
        setDialogMode(DialogMode::NonInteractive);
        return AMBREL_OK;
    // Any other mode is rejected and the current mode stays as it was.
    default:
        return AMBREL_INVALID_ARGUMENT;
    }
}

} // extern "C"
