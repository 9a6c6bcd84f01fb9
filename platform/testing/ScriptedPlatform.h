#pragma once

#include "platform/Platform.h"
#include "wizard/controller/ControlledWindow.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ambrel::testing {

struct RecordedMessage {
    std::string text;
    std::string title;
    MessageButtons buttons;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

struct RecordedHelp {
    std::string helpFile;
    std::optional<int> topic;
    friend bool operator==(const RecordedHelp&, const RecordedHelp&) = default;
};

struct RecordedShowInit {
    Variant fileName;
    Variant modal;
    friend bool operator==(const RecordedShowInit&, const RecordedShowInit&) = default;
};

class ScriptedPlatform;

// A text viewer that only records its ShowInit calls on the platform. Its
// FileName is the platform's next scripted viewer name, or else the name it
// was given, as a loaded modeless viewer answers.
class ScriptedTextViewer : public TextViewer {
public:
    explicit ScriptedTextViewer(ScriptedPlatform& platform)
        : platform_(platform) {}
    void ShowInit(const Variant& optFileName, const Variant& optModal) override;
    std::string FileName() const override { return fileName_; }

private:
    ScriptedPlatform& platform_;
    std::string fileName_;
};

// A wizard window whose Show calls run a test's script instead of a page.
class ScriptedFixedWindow : public FixedWizardWindow, public ControlledWindow {
public:
    std::function<void(AmModelNew&)> onShowStart;
    std::function<void(AmModelNew&)> onShowModifyFixed;
    std::vector<std::string> calls; // "ShowStart", "ShowModifyFixed"
    AmModelNew* controller = nullptr;

    void setController(AmModelNew* c) override { controller = c; }
    void ShowStart() override;
    void ShowModifyFixed() override;
};

class ScriptedDelimitedWindow : public DelimitedWizardWindow, public ControlledWindow {
public:
    std::function<void(AmModelNew&)> onShowNew;
    std::function<void(AmModelNew&)> onShowModify;
    std::vector<std::string> calls; // "ShowNew", "ShowModify"
    std::vector<WindowPlacement> placements;
    AmModelNew* controller = nullptr;

    void setController(AmModelNew* c) override { controller = c; }
    void setPlacement(const WindowPlacement& p) override { placements.push_back(p); }
    void ShowNew() override;
    void ShowModify() override;
};

// The test double of the port: it answers message boxes and file dialogs from
// queues and records everything it was asked, so tests assert the exact texts.
// An empty answer queue answers a message box with Ok, No or Cancel (by its
// buttons) and cancels a file dialog.
class ScriptedPlatform : public Platform {
public:
    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<std::vector<std::string>>> dialogAnswers;
    // When set, showHelp fails with this description.
    std::optional<std::string> helpFailure;
    LocalDateTime clock{2026, 12, 13, 9, 5};
    // When set, createTextViewer returns its viewers instead of scripted ones.
    std::function<std::unique_ptr<TextViewer>()> textViewerFactory;
    // The FileName each scripted viewer reports after ShowInit, in turn.
    std::deque<std::string> viewerFileNames;

    std::vector<RecordedMessage> messages;
    std::vector<FileDialogRequest> dialogs;
    std::vector<RecordedHelp> helpShown;
    std::vector<bool> busyPointer;
    std::vector<RecordedShowInit> viewerShows;

    ScriptedFixedWindow fixedWindow;
    ScriptedDelimitedWindow delimitedWindow;

    // Queues one file dialog answer of a single file.
    void answerDialog(const std::string& file) { dialogAnswers.push_back({{file}}); }
    void cancelDialog() { dialogAnswers.push_back(std::nullopt); }

    MessageAnswer messageBox(const std::string& text, const std::string& title,
                             MessageButtons buttons) override;
    std::optional<std::vector<std::string>> fileDialog(const FileDialogRequest& request) override;
    void showHelp(const std::string& helpFile, std::optional<int> topic) override;
    void setBusyPointer(bool busy) override { busyPointer.push_back(busy); }
    LocalDateTime now() override { return clock; }
    FixedWizardWindow& fixedWizardWindow() override { return fixedWindow; }
    DelimitedWizardWindow& delimitedWizardWindow() override { return delimitedWindow; }
    std::unique_ptr<TextViewer> createTextViewer() override;
};

// Installs a platform as the current one for the lifetime of the guard.
class ScopedPlatform {
public:
    explicit ScopedPlatform(Platform& platform) { setCurrentPlatform(&platform); }
    ~ScopedPlatform() { setCurrentPlatform(nullptr); }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;
};

} // namespace ambrel::testing
