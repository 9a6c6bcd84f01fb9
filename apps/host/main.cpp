/*
 * Starts the Qt host: reads the command-line options, sets up the designer from them, then shows
 * the window over it until the event loop ends.
 */
#include "HostOptions.h"
#include "HostWindow.h"

#include <ambrel/Ambrel.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ambrel-host"));

    QString error;
    const auto options = ambrel::host::parseHostOptions(QApplication::arguments(), error);
    // Bad options exit with 2 and a failed designer setup with 1, each before any window opens.
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    ambrel::Ambrel designer;
    try {
        ambrel::host::initializeDesigner(designer, *options);
    } catch (const ambrel::AmError& e) {
        std::fprintf(stderr, "ambrel-host: %s\n", e.what());
        return 1;
    }

    ambrel::host::HostWindow window(designer);
    window.show();
    return application.exec();
}
