/*
 * Implements the port for programs without windows. Each box is written as one line to the error
 * stream and answered as if dismissed, and each file dialog is cancelled after a line there. Help
 * throws. The two wizard window stubs are created with the platform and returned by reference for
 * its whole life. A text viewer only stores the file name it is given.
 */
#include "ConsolePlatform.h"

#include "../LocalClock.h"

#include <ambrel/AmError.h>

#include <iostream>

namespace ambrel {

// Every Show call returns at once, so a modal show ends immediately.
class ConsolePlatform::NoFixedWindow : public FixedWizardWindow {
public:
    void setController(AmModelNew*) override {}
    void ShowStart() override {}
    void ShowModifyFixed() override {}
};

class ConsolePlatform::NoDelimitedWindow : public DelimitedWizardWindow {
public:
    void setController(AmModelNew*) override {}
    void setPlacement(const WindowPlacement&) override {}
    void ShowNew() override {}
    void ShowModify() override {}
};

namespace {

// Without a window the viewer only remembers the name it was given.
class NoTextViewer : public TextViewer {
public:
    // The modality argument is ignored, because nothing is shown.
    void ShowInit(const Variant& optFileName, const Variant&) override {
        fileName_ = optFileName.asText();
    }
    std::string FileName() const override { return fileName_; }

private:
    std::string fileName_;
};

} // namespace

// Reports go to std::cerr by default.
ConsolePlatform::ConsolePlatform()
    : ConsolePlatform(std::cerr) {}

// The stream is held by reference and must outlive the platform.
ConsolePlatform::ConsolePlatform(std::ostream& errors)
    : errors_(errors)
    , fixedWindow_(std::make_unique<NoFixedWindow>())
    , delimitedWindow_(std::make_unique<NoDelimitedWindow>()) {}

// Defaulted here, where the nested window classes are complete, so that the unique_ptr members can
// delete them.
ConsolePlatform::~ConsolePlatform() = default;

namespace {

// Any value not named above prints as "Cancel".
const char* answerName(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return "OK";
    case MessageAnswer::Yes:
        return "Yes";
    case MessageAnswer::No:
        return "No";
    case MessageAnswer::Cancel:
        break;
    }
    return "Cancel";
}

// Carriage returns break lines in a box; on a terminal they would overwrite.
std::string lineBreaks(std::string text) {
    for (char& c : text)
        if (c == '\r')
            c = '\n';
    return text;
}

} // namespace

// For example, YesNo with "a\rb" writes "Title: a", then a new line with "b -> No", and returns
// No.
MessageAnswer ConsolePlatform::messageBox(const std::string& text, const std::string& title,
                                          MessageButtons buttons) {
    const MessageAnswer answer = dismissedAnswer(buttons);
    errors_ << title << ": " << lineBreaks(text) << " -> " << answerName(answer) << '\n';
    return answer;
}

std::optional<std::vector<std::string>>
ConsolePlatform::fileDialog(const FileDialogRequest& request) {
    errors_ << request.title << ": no file chosen (no window can be shown)\n";
    return std::nullopt;
}

// Always throws, whatever the topic.
void ConsolePlatform::showHelp(const std::string& helpFile, std::optional<int>) {
    throw AmError(ErrorNumber::InvalidProcedureCall,
                  "Help file '" + helpFile + "' cannot be shown without a display");
}

void ConsolePlatform::setBusyPointer(bool) {}

LocalDateTime ConsolePlatform::now() {
    return localNow();
}

FixedWizardWindow& ConsolePlatform::fixedWizardWindow() {
    return *fixedWindow_;
}

DelimitedWizardWindow& ConsolePlatform::delimitedWizardWindow() {
    return *delimitedWindow_;
}

// A new, independent viewer for each call.
std::unique_ptr<TextViewer> ConsolePlatform::createTextViewer() {
    return std::make_unique<NoTextViewer>();
}

} // namespace ambrel
