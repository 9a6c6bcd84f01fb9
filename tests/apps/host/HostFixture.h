#pragma once

#include "tests/support/GuiApplication.h"
#include "tests/support/TempFolder.h"

#include "apps/host/HostOptions.h"
#include "apps/host/HostWindow.h"

#include <ambrel/Ambrel.h>

#include <QAction>
#include <QString>

#include <memory>
#include <ostream>
#include <string>

// Failure messages show Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace ambrel::testing {

// The bundled samples folder, as the host finds it.
std::string samplesFolder();
// The bytes of a bundled sample file.
std::string sampleBytes(const std::string& name);

// ambrel-host as main starts it, on a copy of the samples folder (so saves
// leave the bundled files alone), with the bundled help file.
class HostTest : public GuiTest {
protected:
    HostTest();

    // Runs a menu command, as a click on its item does.
    void trigger(const char* actionName);
    QString status() const { return window->status(); }
    // The folder as a Qt path, for comparing with dialogs.
    QString folderPath() const;

    TempFolder folder;
    host::HostOptions options;
    Ambrel designer;
    std::unique_ptr<host::HostWindow> window;
};

} // namespace ambrel::testing
