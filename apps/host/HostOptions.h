#pragma once

#include <QStringList>

#include <optional>

namespace ambrel {
class Ambrel;
}

namespace ambrel::host {

// What the command line asks of ambrel-host.
struct HostOptions {
    // The component's default folder: where New Model's file dialog opens.
    QString folder;
    // The HTML help file handed to Initialize.
    QString helpFile;
};

// Reads "--folder DIR"; the bundled samples folder when it is not given.
// std::nullopt, with a message in error, for an argument it does not know.
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error);

// Initialize as the demo host calls it: its name and key, the folder as the
// default path, the help file. Throws AmError when the folder cannot be made current.
void initializeDesigner(Ambrel& designer, const HostOptions& options);

} // namespace ambrel::host
