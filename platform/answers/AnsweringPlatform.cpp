/*
 * Sends message boxes and file dialogs to the handlers the host set, and everything else to the
 * console or the windowed port, depending on the mode and on whether a display exists. The
 * handlers and the mode sit in one static record behind one mutex, shared by every
 * AnsweringPlatform. Handler results are checked before they are returned: an answer the buttons
 * do not offer, or a handler that throws, gives the dismissed answer, and an unusable file list
 * counts as a cancel.
 */
#include "AnsweringPlatform.h"

#include <iostream>
#include <mutex>

namespace ambrel {

namespace {

// Without a handler the call goes to the active port; the mode starts as Automatic.
struct HostAnswers {
    std::mutex mutex;
    MessageBoxHandler messageBox;
    FileDialogHandler fileDialog;
    DialogMode mode = DialogMode::Automatic;
};

HostAnswers& hostAnswers() {
    static HostAnswers answers;
    return answers;
}

// Whether the box showed the button behind an answer. For example, YesNo with Ok gives false, and
// the caller then returns No. YesNoCancel accepts anything but Ok.
bool offered(MessageButtons buttons, MessageAnswer answer) {
    switch (buttons) {
    case MessageButtons::Ok:
        return answer == MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        break;
    }
    return answer != MessageAnswer::Ok;
}

// Returns a copy, so the handler runs after the lock is released. A handler that sets another
// handler does not deadlock on the non-recursive mutex, and replacing the handler does not destroy
// the copy that is running.
template <typename Handler> Handler handlerCopy(Handler HostAnswers::*member) {
    HostAnswers& answers = hostAnswers();
    std::lock_guard lock(answers.mutex);
    return answers.*member;
}

} // namespace

void setMessageBoxHandler(MessageBoxHandler handler) {
    HostAnswers& answers = hostAnswers();
    std::lock_guard lock(answers.mutex);
    answers.messageBox = std::move(handler);
}

void setFileDialogHandler(FileDialogHandler handler) {
    HostAnswers& answers = hostAnswers();
    std::lock_guard lock(answers.mutex);
    answers.fileDialog = std::move(handler);
}

void setDialogMode(DialogMode mode) {
    HostAnswers& answers = hostAnswers();
    std::lock_guard lock(answers.mutex);
    answers.mode = mode;
}

AnsweringPlatform::AnsweringPlatform(Platform& windows, std::function<bool()> displayAvailable)
    : windows_(windows)
    , displayAvailable_(std::move(displayAvailable)) {}

// The lock covers only the read of the mode; displayAvailable_ runs without it.
Platform& AnsweringPlatform::active() {
    DialogMode mode;
    {
        HostAnswers& answers = hostAnswers();
        std::lock_guard lock(answers.mutex);
        mode = answers.mode;
    }
    // NonInteractive picks the console even when a display exists.
    if (mode == DialogMode::NonInteractive || !displayAvailable_())
        return console_;
    return windows_;
}

MessageAnswer AnsweringPlatform::messageBox(const std::string& text, const std::string& title,
                                            MessageButtons buttons) {
    const MessageBoxHandler handler = handlerCopy(&HostAnswers::messageBox);
    if (!handler)
        return active().messageBox(text, title, buttons);
    // Computed before the call, because the question carries it and it is also the answer on
    // failure.
    const MessageAnswer fallback = dismissedAnswer(buttons);
    try {
        const MessageAnswer answer = handler(MessageBoxQuestion{title, text, buttons, fallback});
        return offered(buttons, answer) ? answer : fallback;
    } catch (const std::exception& e) {
        // A box cannot fail for its caller: the handler's failure is told and
        // the box closes as if dismissed.
        std::cerr << "ambrel: the message box handler failed: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "ambrel: the message box handler failed\n";
    }
    return fallback;
}

std::optional<std::vector<std::string>>
AnsweringPlatform::fileDialog(const FileDialogRequest& request) {
    const FileDialogHandler handler = handlerCopy(&HostAnswers::fileDialog);
    if (!handler)
        return active().fileDialog(request);
    // A missing initial folder is passed as an empty string; of the options, only allowMultiSelect
    // reaches the handler.
    FileDialogQuestion question{
        request.kind == FileDialogKind::Save, request.title,    request.filter,
        request.initialFolder.value_or(""),   request.fileName, request.options.allowMultiSelect};
    try {
        auto chosen = handler(question);
        // An empty list, or two or more files when only one was allowed, becomes a cancel. A
        // nullopt from the handler passes through as a cancel.
        if (chosen && (chosen->empty() || (chosen->size() > 1 && !question.multiSelect)))
            return std::nullopt;
        return chosen;
    } catch (const std::exception& e) {
        std::cerr << "ambrel: the file dialog handler failed: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "ambrel: the file dialog handler failed\n";
    }
    // A throwing file dialog handler is reported on stderr and counts as a cancel.
    return std::nullopt;
}

void AnsweringPlatform::showHelp(const std::string& helpFile, std::optional<int> topic) {
    active().showHelp(helpFile, topic);
}

void AnsweringPlatform::setBusyPointer(bool busy) {
    active().setBusyPointer(busy);
}

LocalDateTime AnsweringPlatform::now() {
    // The clock always comes from the windowed port, even in NonInteractive mode or without a
    // display.
    return windows_.now();
}

FixedWizardWindow& AnsweringPlatform::fixedWizardWindow() {
    return active().fixedWizardWindow();
}

DelimitedWizardWindow& AnsweringPlatform::delimitedWizardWindow() {
    return active().delimitedWizardWindow();
}

std::unique_ptr<TextViewer> AnsweringPlatform::createTextViewer() {
    return active().createTextViewer();
}

} // namespace ambrel
