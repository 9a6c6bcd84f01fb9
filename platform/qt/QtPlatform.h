#pragma once

#include "platform/Platform.h"
#include "platform/console/ConsolePlatform.h"

#include <functional>
#include <memory>

namespace ambrel {

class HelpWindow;
class QtApplication;

// The port on Qt Widgets: message boxes, file dialogs, the help window, the
// busy pointer and the component's windows. It uses the host's QApplication
// and creates one when the host has none.
//
// The windows come from factories that the window libraries register. Each
// wizard window is created on first use and kept, so it keeps its state
// between wizard runs; without a factory the window closes at once, as on
// the console port.
class QtPlatform : public Platform {
public:
    using FixedWindowFactory = std::function<std::unique_ptr<FixedWizardWindow>()>;
    using DelimitedWindowFactory = std::function<std::unique_ptr<DelimitedWizardWindow>()>;
    using TextViewerFactory = std::function<std::unique_ptr<TextViewer>()>;

    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    void setFixedWindowFactory(FixedWindowFactory factory);
    void setDelimitedWindowFactory(DelimitedWindowFactory factory);
    void setTextViewerFactory(TextViewerFactory factory);

    MessageAnswer messageBox(const std::string& text, const std::string& title,
                             MessageButtons buttons) override;
    std::optional<std::vector<std::string>> fileDialog(const FileDialogRequest& request) override;
    void showHelp(const std::string& helpFile, std::optional<int> topic) override;
    void setBusyPointer(bool busy) override;
    LocalDateTime now() override;
    FixedWizardWindow& fixedWizardWindow() override;
    DelimitedWizardWindow& delimitedWizardWindow() override;
    std::unique_ptr<TextViewer> createTextViewer() override;

    // Drops the windows while the QApplication that owns their widgets still
    // lives; the next use creates them again.
    void releaseWindows();

private:
    void ensureApplication();

    std::unique_ptr<QtApplication> application_;
    ConsolePlatform fallback_;
    FixedWindowFactory fixedFactory_;
    DelimitedWindowFactory delimitedFactory_;
    TextViewerFactory textViewerFactory_;
    std::unique_ptr<FixedWizardWindow> fixedWindow_;
    std::unique_ptr<DelimitedWizardWindow> delimitedWindow_;
    std::unique_ptr<HelpWindow> helpWindow_;
    bool busy_ = false;
};

} // namespace ambrel
