/*
 * Implements the Qt port of the platform. Each call that shows something first makes sure a
 * QApplication exists, then hands off to the Qt dialog helpers or to windows made by registered
 * factories. Wizard windows and the help window are created on first use and kept until
 * releaseWindows, which both the destructor and the application's end callback run. When no
 * factory is registered, the console platform in fallback_ supplies the window or viewer.
 */
#include "QtPlatform.h"

#include "HelpWindow.h"
#include "QtApplication.h"
#include "QtFileDialog.h"
#include "QtMessageBox.h"

#include "platform/LocalClock.h"

#include <QGuiApplication>

namespace ambrel {

QtPlatform::QtPlatform()
    : application_(std::make_unique<QtApplication>([this] {
        // The application's cursor stack ends with it.
        busy_ = false;
        releaseWindows();
    })) {}

QtPlatform::~QtPlatform() {
    // Pops the wait cursor that setBusyPointer pushed before the windows go, so the application's
    // cursor stack is left as it was found.
    setBusyPointer(false);
    releaseWindows();
}

void QtPlatform::setFixedWindowFactory(FixedWindowFactory factory) {
    fixedFactory_ = std::move(factory);
}

void QtPlatform::setDelimitedWindowFactory(DelimitedWindowFactory factory) {
    delimitedFactory_ = std::move(factory);
}

void QtPlatform::setTextViewerFactory(TextViewerFactory factory) {
    textViewerFactory_ = std::move(factory);
}

void QtPlatform::ensureApplication() {
    application_->ensure();
}

MessageAnswer QtPlatform::messageBox(const std::string& text, const std::string& title,
                                     MessageButtons buttons) {
    ensureApplication();
    return showQtMessageBox(text, title, buttons);
}

std::optional<std::vector<std::string>> QtPlatform::fileDialog(const FileDialogRequest& request) {
    ensureApplication();
    return showQtFileDialog(request);
}

void QtPlatform::showHelp(const std::string& helpFile, std::optional<int> topic) {
    ensureApplication();
    if (!helpWindow_)
        helpWindow_ = std::make_unique<HelpWindow>();
    helpWindow_->showHelp(helpFile, topic);
}

void QtPlatform::setBusyPointer(bool busy) {
    // The flag keeps pushes and restores of the override cursor paired. A repeated call with the
    // same value does nothing, so one restore undoes the one push.
    if (busy == busy_)
        return;
    ensureApplication();
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    busy_ = busy;
}

LocalDateTime QtPlatform::now() {
    return localNow();
}

FixedWizardWindow& QtPlatform::fixedWizardWindow() {
    if (!fixedWindow_ && fixedFactory_) {
        ensureApplication();
        fixedWindow_ = fixedFactory_();
    }
    // The factory may return null. The console fallback's window then serves, and the factory is
    // asked again on the next call.
    return fixedWindow_ ? *fixedWindow_ : fallback_.fixedWizardWindow();
}

DelimitedWizardWindow& QtPlatform::delimitedWizardWindow() {
    if (!delimitedWindow_ && delimitedFactory_) {
        ensureApplication();
        delimitedWindow_ = delimitedFactory_();
    }
    return delimitedWindow_ ? *delimitedWindow_ : fallback_.delimitedWizardWindow();
}

std::unique_ptr<TextViewer> QtPlatform::createTextViewer() {
    if (!textViewerFactory_)
        return fallback_.createTextViewer();
    ensureApplication();
    return textViewerFactory_();
}

void QtPlatform::releaseWindows() {
    fixedWindow_.reset();
    delimitedWindow_.reset();
    helpWindow_.reset();
}

} // namespace ambrel
