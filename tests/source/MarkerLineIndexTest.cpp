/*
 * Checks MakeMarkerLineIndex over a six-line file: the match count it returns, the first matching
 * line it writes, and an offset for each line, leaving index entries past the line count as they
 * were.
 */
#include "source/MarkerLineIndex.h"
#include "model/AmModelMarker.h"
#include "source/AmBuf.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ambrel {
namespace {

using testing::TempFolder;

struct IndexCase {
    const char* name;
    std::string marker;
    std::int16_t matches;
    std::int16_t firstmatch;
    std::vector<std::int16_t> entries;
    friend void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }
};

// Lines 2 and 4 are the only ones that start with a digit.
const char* const Source = "head\nx\n1 total\ny\n2 total\nz";

class MarkerLineIndexCases : public ::testing::TestWithParam<IndexCase> {};

TEST_P(MarkerLineIndexCases, GivesEachLineItsOffset) {
    const IndexCase& c = GetParam();
    TempFolder folder;
    AmBuf buf;
    buf.FileOpen(folder.write("report.txt", Source), 2000, 0);
    AmModelMarker marker;
    marker.Str = c.marker;
    MarkerLineIndex index;
    // Prefilled with 99 so any write past the six lines shows.
    index.fill(99);
    // -5 is no expected value, so an untouched firstmatch fails.
    std::int16_t firstmatch = -5;

    const std::int16_t matches = MakeMarkerLineIndex(buf, 6, marker, index, firstmatch);

    EXPECT_EQ(matches, c.matches);
    EXPECT_EQ(firstmatch, c.firstmatch);
    EXPECT_EQ(std::vector<std::int16_t>(index.begin(), index.begin() + 6), c.entries);
    EXPECT_TRUE(std::all_of(index.begin() + 6, index.end(), [](auto e) { return e == 99; }))
        << "entries past the line count keep their values";
}

INSTANTIATE_TEST_SUITE_P(
    MakeMarkerLineIndex, MarkerLineIndexCases,
    ::testing::Values(IndexCase{"TwoMatches", "#", 2, 2, {-2, -1, 0, 1, 0, 1}},
                      IndexCase{"NoMatch", "Q", 0, 0, {1, 2, 3, 4, 5, 6}},
                      IndexCase{"BlankMarkerMatchesAll", "", 6, 0, {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ambrel
