#pragma once

namespace ambrel {

enum class WindowState { Normal, Minimized, Maximized };

// Where a window stands: its state and its normal geometry in twips.
struct WindowPlacement {
    WindowState state = WindowState::Normal;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The fixed wizard window frmNewF30 as the wizard controller drives it.
// Each Show call is modal and returns when the window is hidden or unloaded.
class FixedWizardWindow {
public:
    virtual ~FixedWizardWindow() = default;
    virtual void ShowStart() = 0;
    virtual void ShowModifyFixed() = 0;
};

// The delimited wizard window frmNewD20.
class DelimitedWizardWindow {
public:
    virtual ~DelimitedWizardWindow() = default;
    virtual void setPlacement(const WindowPlacement& placement) = 0;
    virtual void ShowNew() = 0;
    virtual void ShowModify() = 0;
};

} // namespace ambrel
