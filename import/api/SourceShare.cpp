/*
 * Picks one share of a run's source files so that several runs can split one load. The files are
 * resolved as a run resolves them, sorted by name and cut at proportional bounds.
 */
#include "SourceShare.h"

#include "import/SourceFiles.h"

#include <ambrel/AmError.h>

#include <algorithm>
#include <string>

namespace ambrel::import {

std::vector<std::string> shareOfFiles(std::vector<std::string> files, int index, int count) {
    if (count < 1 || index < 1 || index > count)
        throw AmError(ErrorNumber::ImportFailed, "A share is K/N with 1 <= K <= N, not " +
                                                     std::to_string(index) + "/" +
                                                     std::to_string(count) + ".");
    // Sorting makes every run given the same files and count cut the same shares, whatever order
    // the files came in.
    std::sort(files.begin(), files.end());
    const std::size_t n = files.size();
    // With 5 files and count 3 the bounds are 0, 1, 3 and 5, so the shares hold 1, 2 and 2 files;
    // with fewer files than shares some shares are empty.
    const auto first = static_cast<std::ptrdiff_t>(n * static_cast<std::size_t>(index - 1) /
                                                   static_cast<std::size_t>(count));
    const auto last = static_cast<std::ptrdiff_t>(n * static_cast<std::size_t>(index) /
                                                  static_cast<std::size_t>(count));
    return {files.begin() + first, files.begin() + last};
}

std::vector<std::string> shareOfSources(const AmModel& model, const std::vector<std::string>& given,
                                        int index, int count) {
    std::vector<std::string> files;
    for (const SourceFile& file : resolveSourceFiles(model, given))
        files.push_back(file.path);
    return shareOfFiles(std::move(files), index, count);
}

} // namespace ambrel::import
