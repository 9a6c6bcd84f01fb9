/*
 * Registers the show subcommand. Its callback loads FILE with loadModelFile and prints either the
 * text listing or the JSON object to stdout. A failed load sets ExitFailure and prints nothing to
 * stdout.
 */
#include "CommandSupport.h"
#include "Commands.h"
#include "ModelListing.h"

#include <iostream>
#include <memory>

namespace ambrel::cli {

void addShowCommand(CLI::App& app, int& exitStatus) {
    struct Options {
        std::string file;
        bool json = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* show = app.add_subcommand(
        "show", "Load FILE and print its parameters, markers and fields in index order.");
    show->add_option("FILE", options->file, "Model file, version 4 or 5")->required();
    show->add_flag("--json", options->json,
                   "Print one JSON object with the keys parameters, markers and fields");
    show->callback([options, &exitStatus] {
        // A fresh designer per run, loaded without Initialize, unlike convert.
        Ambrel designer;
        if (!loadModelFile(designer, options->file)) {
            exitStatus = ExitFailure;
            return;
        }
        if (options->json)
            printModelJson(designer, std::cout);
        else
            printModelListing(designer, std::cout);
        exitStatus = ExitSuccess;
    });
}

} // namespace ambrel::cli
