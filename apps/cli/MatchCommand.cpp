/*
 * Registers the match subcommand. Its callback opens SOURCE with openSourceLines, which keeps at
 * most 2000 lines. It builds a marker with only Str set and lets MakeMarkerLineIndex fill an
 * offset for each line. It then prints a header with the match count, the first match and the line
 * count, followed by each line as offset, tab, text.
 */
#include "Commands.h"
#include "SourceLines.h"

#include "model/AmModelMarker.h"
#include "source/MarkerLineIndex.h"

#include <ambrel/AmError.h>

#include <iostream>
#include <memory>

namespace ambrel::cli {

void addMatchCommand(CLI::App& app, int& exitStatus) {
    struct Options {
        std::string marker;
        std::string source;
    };
    auto options = std::make_shared<Options>();
    CLI::App* match = app.add_subcommand(
        "match", "Test MARKER against the first 2000 lines of SOURCE and print each line with its "
                 "offset from the last matching line.");
    match->add_option("MARKER", options->marker, "Marker string")->required();
    match->add_option("SOURCE", options->source, "Source text file")->required();
    match->callback([options, &exitStatus] {
        AmBuf buf;
        const auto lines = openSourceLines(buf, options->source);
        if (!lines) {
            exitStatus = ExitFailure;
            return;
        }
        AmModelMarker marker;
        marker.Str = options->marker;
        // Value-initialised so entries that MakeMarkerLineIndex leaves untouched print as zero.
        MarkerLineIndex index{};
        std::int16_t firstmatch = 0;
        std::int16_t matches = 0;
        try {
            // A marker string it cannot use throws AmError; its description goes to stderr and the
            // command fails.
            matches = MakeMarkerLineIndex(buf, *lines, marker, index, firstmatch);
        } catch (const AmError& e) {
            std::cerr << "ambrel-model: " << e.description() << '\n';
            exitStatus = ExitFailure;
            return;
        }

        std::cout << "matches=" << matches << " firstmatch=" << firstmatch << " lines=" << *lines
                  << '\n';
        // Only the first *lines entries are printed, matching the lines the buffer holds.
        for (std::int32_t j = 0; j < *lines; ++j)
            std::cout << index[static_cast<std::size_t>(j)] << '\t' << buf.Buffer(j) << '\n';
        exitStatus = ExitSuccess;
    });
}

} // namespace ambrel::cli
