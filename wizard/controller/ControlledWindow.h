#pragma once

namespace ambrel {

class AmModelNew;

// A wizard window that works for the controller of the current run: before
// its state loop shows the windows, the controller hands itself to each one
// that implements this (the window's NewModel member). The platform's window
// interfaces stay free of the controller.
class ControlledWindow {
public:
    virtual ~ControlledWindow() = default;
    virtual void setController(AmModelNew* controller) = 0;
};

} // namespace ambrel
