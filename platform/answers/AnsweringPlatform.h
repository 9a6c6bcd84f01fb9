#pragma once

#include "platform/Platform.h"
#include "platform/console/ConsolePlatform.h"

#include <functional>

namespace ambrel {

// The port a library host gets. Message boxes and file dialogs go to the
// handlers the host set (setMessageBoxHandler, setFileDialogHandler); the
// rest goes to the console port when the host chose NonInteractive or there
// is no display, and to the windowed port otherwise.
class AnsweringPlatform : public Platform {
public:
    AnsweringPlatform(Platform& windows, std::function<bool()> displayAvailable);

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
    Platform& active();

    Platform& windows_;
    std::function<bool()> displayAvailable_;
    ConsolePlatform console_;
};

} // namespace ambrel
