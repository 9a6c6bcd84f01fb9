#pragma once

#include <functional>
#include <memory>

class QApplication;

namespace ambrel {

// Makes sure a QApplication exists before the component shows a widget: the
// host's when it has one, else one of the component's own that lives as long
// as this object. Calls onApplicationEnd while an application that was in use
// is being destroyed, so widgets can be deleted before it is gone.
class QtApplication {
public:
    explicit QtApplication(std::function<void()> onApplicationEnd);
    ~QtApplication();
    QtApplication(const QtApplication&) = delete;
    QtApplication& operator=(const QtApplication&) = delete;

    void ensure();

    // Whether a window can be shown: the host has an application, or Qt has
    // a platform to make one on (QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY).
    static bool displayAvailable();

private:
    friend class ApplicationWatch;

    std::function<void()> onApplicationEnd_;
    std::unique_ptr<QApplication> own_;
};

} // namespace ambrel
