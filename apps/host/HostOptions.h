#pragma once

#include <QStringList>

#include <optional>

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

} // namespace ambrel::host
