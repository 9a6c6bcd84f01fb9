/*
 * Implements the test double. Each platform call is appended to a public record and answered from
 * the front of a queue, or cancelled or dismissed when the queue is empty. Scripted windows record
 * the name of each Show call. They then run the test's hook with the controller, but only when
 * both the hook and a controller are set.
 */
#include "ScriptedPlatform.h"

#include <ambrel/AmError.h>

#include <memory>

namespace ambrel::testing {

void ScriptedFixedWindow::ShowStart() {
    calls.push_back("ShowStart");
    if (onShowStart && controller)
        onShowStart(*controller);
}

void ScriptedFixedWindow::ShowModifyFixed() {
    calls.push_back("ShowModifyFixed");
    if (onShowModifyFixed && controller)
        onShowModifyFixed(*controller);
}

void ScriptedDelimitedWindow::ShowNew() {
    calls.push_back("ShowNew");
    if (onShowNew && controller)
        onShowNew(*controller);
}

void ScriptedDelimitedWindow::ShowModify() {
    calls.push_back("ShowModify");
    if (onShowModify && controller)
        onShowModify(*controller);
}

MessageAnswer ScriptedPlatform::messageBox(const std::string& text, const std::string& title,
                                           MessageButtons buttons) {
    messages.push_back({text, title, buttons});
    if (!messageAnswers.empty()) {
        // Answers are consumed in order, one per box, so a test queues them in the order the boxes
        // appear.
        const MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    return dismissedAnswer(buttons);
}

std::optional<std::vector<std::string>>
ScriptedPlatform::fileDialog(const FileDialogRequest& request) {
    dialogs.push_back(request);
    if (dialogAnswers.empty())
        return std::nullopt;
    auto answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
}

void ScriptedPlatform::showHelp(const std::string& helpFile, std::optional<int> topic) {
    helpShown.push_back({helpFile, topic});
    // The call is recorded before the failure is thrown, so a test can check what was asked even
    // when showHelp fails.
    if (helpFailure)
        throw AmError(ErrorNumber::FileNotFound, *helpFailure);
}

std::unique_ptr<TextViewer> ScriptedPlatform::createTextViewer() {
    if (textViewerFactory)
        return textViewerFactory();
    return std::make_unique<ScriptedTextViewer>(*this);
}

void ScriptedTextViewer::ShowInit(const Variant& optFileName, const Variant& optModal) {
    platform_.viewerShows.push_back({optFileName, optModal});
    fileName_ = optFileName.asText();
    // A queued scripted name replaces the given name and is consumed, one per ShowInit call.
    if (!platform_.viewerFileNames.empty()) {
        fileName_ = platform_.viewerFileNames.front();
        platform_.viewerFileNames.pop_front();
    }
}

} // namespace ambrel::testing
