#include "Commands.h"

#include <iostream>

int main(int argc, char** argv) {
    namespace cli = ambrel::cli;
    CLI::App app{"Shows, converts and runs Ambrel import model files (version 4 and 5)."};
    app.require_subcommand(1);

    int exitStatus = cli::ExitSuccess;
    // One line per command.
    cli::addShowCommand(app, exitStatus);
    cli::addConvertCommand(app, exitStatus);
    cli::addMatchCommand(app, exitStatus);
    cli::addSplitCommand(app, exitStatus);
    cli::addImportCommand(app, exitStatus);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and friends end with success; anything else is a usage error.
        return app.exit(e) == 0 ? cli::ExitSuccess : cli::ExitUsage;
    }
    return exitStatus;
}
