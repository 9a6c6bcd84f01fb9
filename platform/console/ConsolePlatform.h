#pragma once

#include "../Platform.h"

#include <iosfwd>

namespace ambrel {

// The port for programs without windows: message boxes go to an error stream
// as "Title: text -> Answer" and are answered as if dismissed (Ok, No or
// Cancel), file dialogs are cancelled with a line there, help cannot be shown and the wizard
// windows close at once, ending the wizard without saving.
class ConsolePlatform : public Platform {
public:
    ConsolePlatform();
    explicit ConsolePlatform(std::ostream& errors);
    ~ConsolePlatform() override;

    MessageAnswer messageBox(const std::string& text, const std::string& title,
                             MessageButtons buttons) override;
    std::optional<std::vector<std::string>> fileDialog(const FileDialogRequest& request) override;
    void showHelp(const std::string& helpFile, std::optional<int> topic) override;
    void setBusyPointer(bool busy) override;
    LocalDateTime now() override;
    FixedWizardWindow& fixedWizardWindow() override;
    DelimitedWizardWindow& delimitedWizardWindow() override;
    std::unique_ptr<TextViewer> createTextViewer() override;

private:
    class NoFixedWindow;
    class NoDelimitedWindow;

    std::ostream& errors_;
    std::unique_ptr<NoFixedWindow> fixedWindow_;
    std::unique_ptr<NoDelimitedWindow> delimitedWindow_;
};

} // namespace ambrel
