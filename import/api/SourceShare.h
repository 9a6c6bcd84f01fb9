#pragma once

#include <string>
#include <vector>

namespace ambrel {
class AmModel;
}

namespace ambrel::import {

// The index-th (from 1) of count equal shares of the files in name order:
// share k holds the files from (k - 1) * n / count up to k * n / count, so the
// shares of one list cover it exactly once. Throws AmError (ImportFailed)
// unless 1 <= index <= count.
std::vector<std::string> shareOfFiles(std::vector<std::string> files, int index, int count);

// The share of a run's source files: the files given, or else the model's
// source file list, resolved and checked as a run resolves them.
std::vector<std::string> shareOfSources(const AmModel& model, const std::vector<std::string>& given,
                                        int index, int count);

} // namespace ambrel::import
