#pragma once

#include <QApplication>

#include <gtest/gtest.h>

namespace ambrel::testing {

// The one QApplication of a GUI test binary, made on first use.
// GUI tests always run on the offscreen platform, whatever the caller's display.
inline QApplication& guiApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ambrel-gui-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals are gone by the time statics end.
    static auto* application = new QApplication(argc, argv);
    return *application;
}

// A fixture base that makes the application before any widget member exists.
class GuiTest : public ::testing::Test {
protected:
    GuiTest() { guiApplication(); }
};

} // namespace ambrel::testing
