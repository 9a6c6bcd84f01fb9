#pragma once

#include "platform/testing/ScriptedPlatform.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/fixed/frmNewF30.h"

#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ambrel::testing {

// The fixed wizard window on its start page over a sample report, shown at
// the size of the documentation's screenshots; for the programs that render
// them (a QApplication must exist).
class FixedWindowOnSample {
public:
    explicit FixedWindowOnSample(const char* report) {
        controller.buf().FileOpen(report, AmModelNew::LineWindow, 0);
        const std::int32_t last = controller.buf().LastLineNo();
        controller.FileLineCount = last < 0 ? AmModelNew::LineWindow : last + 1;
        window.setController(&controller);
        window.PrepareStart();
        window.setWindowState(Qt::WindowNoState);
        window.resize(1100, 760);
    }

    // False when the window never became active.
    bool show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    ScriptedPlatform platform;
    ScopedPlatform installed{platform};
    AmModelNew controller;
    frmNewF30 window;
};

template <typename T = QWidget> T& child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

inline void click(QWidget& window, const char* name) {
    QTest::mouseClick(&child<QPushButton>(window, name), Qt::LeftButton);
}

} // namespace ambrel::testing
