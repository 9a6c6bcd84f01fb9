/*
 * Turns ambrel-host's command line into the folder and help file the component starts with, then
 * passes both to Initialize after fromQString.
 */
#include "HostOptions.h"

#include "platform/qt/Cp1252.h"

#include <ambrel/Ambrel.h>

namespace ambrel::host {

std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error) {
    // Both defaults come from the samples folder fixed at build time; only --folder replaces the
    // first.
    const QString samples = QStringLiteral(AMBREL_SAMPLES_DIR);
    HostOptions options{samples, samples + QStringLiteral("/help/ambrel-help.html")};
    // Index 0 is the program name. A --folder with nothing after it fails as an unknown argument,
    // like any other word.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--folder") && i + 1 < arguments.size()) {
            options.folder = arguments[++i];
        } else {
            error =
                QStringLiteral("usage: ambrel-host [--folder DIR]\nunknown argument: ") + argument;
            return std::nullopt;
        }
    }
    return options;
}

void initializeDesigner(Ambrel& designer, const HostOptions& options) {
    designer.Initialize("AmbrelHost", "Ambrel Host", fromQString(options.folder),
                        fromQString(options.helpFile));
}

} // namespace ambrel::host
