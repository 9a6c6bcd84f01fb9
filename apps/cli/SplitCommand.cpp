/*
 * Registers the split subcommand. Its callback opens SOURCE with openSourceLines, which keeps at
 * most 2000 lines. It converts the delimiter and qualifier tokens once, then splits each line with
 * ConvertDelimited. For each line it prints the value count and every value after a tab.
 */
#include "Commands.h"
#include "SourceLines.h"

#include "services/basAm.h"
#include "source/ConvertDelimited.h"

#include <iostream>
#include <memory>
#include <vector>

namespace ambrel::cli {

void addSplitCommand(CLI::App& app, int& exitStatus) {
    struct Options {
        // The delimited page's defaults.
        std::string delimiter = ",";
        // Default qualifier is a double quote.
        std::string qualifier = "\"";
        std::string source;
    };
    auto options = std::make_shared<Options>();
    CLI::App* split = app.add_subcommand(
        "split", "Split the first 2000 lines of SOURCE into values and print per line the count "
                 "and the values, each after a tab (tabs inside values become character 127).");
    split->add_option("--delimiter", options->delimiter, "Delimiter token, e.g. {TAB} or ;")
        ->capture_default_str();
    split->add_option("--qualifier", options->qualifier, "Text qualifier token, e.g. {NONE}")
        ->capture_default_str();
    split->add_option("SOURCE", options->source, "Source text file")->required();
    split->callback([options, &exitStatus] {
        AmBuf buf;
        const auto lines = openSourceLines(buf, options->source);
        if (!lines) {
            exitStatus = ExitFailure;
            return;
        }
        // The tokens are converted once, before the loop, because every line uses the same pair.
        const std::string delimiter = TokenToChar(options->delimiter);
        const std::string qualifier = TokenToChar(options->qualifier);
        std::vector<std::string> values;
        // values and count are reused across lines; only the first count values are printed, so
        // entries left over from a longer earlier line never appear.
        std::int16_t count = 0;
        for (std::int32_t j = 0; j < *lines; ++j) {
            ConvertDelimited(buf.Buffer(j), delimiter, qualifier, values, count);
            std::cout << count;
            for (std::int16_t v = 0; v < count; ++v)
                std::cout << '\t' << ReplaceTabs(values[static_cast<std::size_t>(v)]);
            std::cout << '\n';
        }
        exitStatus = ExitSuccess;
    });
}

} // namespace ambrel::cli
