/*
 * Registers the convert subcommand. Its callback first turns OUT into an absolute path, then
 * initializes a designer, loads IN with loadModelFile and saves the model to OUT. The first
 * failure sets ExitFailure and stops. The options sit in a shared_ptr owned by the callback, so
 * CLI11 can fill them during parsing and the callback can read them afterwards.
 */
#include "CommandSupport.h"
#include "Commands.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace ambrel::cli {

void addConvertCommand(CLI::App& app, int& exitStatus) {
    struct Options {
        std::string in;
        std::string out;
    };
    auto options = std::make_shared<Options>();
    CLI::App* convert = app.add_subcommand(
        "convert", "Load IN (version 4 or 5) and save it to OUT as a version 5 model file.");
    convert->add_option("IN", options->in, "Model file to read, version 4 or 5")->required();
    convert->add_option("OUT", options->out, "Model file to write, version 5")->required();
    convert->callback([options, &exitStatus] {
        // Loading makes the model's folder current; OUT names a file relative
        // to the folder the tool was started in.
        std::error_code ec;
        // This must run before loading, because loading changes the current folder; for example
        // OUT "b.am" started in /work resolves to /work/b.am.
        const std::filesystem::path out = std::filesystem::absolute(options->out, ec);
        Ambrel designer;
        // The designer is given the folder the tool started in, taken before loading moves
        // elsewhere.
        designer.Initialize({}, "ambrel-model", std::filesystem::current_path().string(), {});
        if (!loadModelFile(designer, options->in)) {
            exitStatus = ExitFailure;
            return;
        }
        // If absolute() failed, ec is set and OUT is passed on exactly as typed.
        Variant target = Variant::text(ec ? options->out : out.string());
        if (!designer.SaveModel(target)) {
            std::cerr << "ambrel-model: cannot save '" << options->out << "'\n";
            exitStatus = ExitFailure;
            return;
        }
        exitStatus = ExitSuccess;
    });
}

} // namespace ambrel::cli
