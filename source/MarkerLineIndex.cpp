/*
 * Labels each line by its distance from the most recent line the marker matched, testing the lines
 * in order through Buffer after MatchInit. Lines before any match first get j+1, and those entries
 * are rewritten as negatives once the first match appears.
 */
#include "MarkerLineIndex.h"

#include "AmBuf.h"
#include "model/AmModelMarker.h"

#include <algorithm>

namespace ambrel {

std::int16_t MakeMarkerLineIndex(AmBuf& buf, std::int32_t lineCount, AmModelMarker& marker,
                                 MarkerLineIndex& index, std::int16_t& firstmatch) {
    firstmatch = 0;
    marker.MatchInit();

    // The index has 2001 entries, so lines past it are never tested.
    const std::int32_t lines = std::min<std::int32_t>(lineCount, index.size());
    std::int16_t matches = 0;
    std::int16_t run = 0;
    for (std::int32_t j = 0; j < lines; ++j) {
        const auto entry = static_cast<std::size_t>(j);
        if (marker.Match(buf.Buffer(j))) {
            index[entry] = 0;
            if (matches == 0) {
                firstmatch = static_cast<std::int16_t>(j);
                // Lines above the first match count up to it: -1, -2, ...
                for (std::int32_t above = 1; above <= j; ++above)
                    index[entry - above] = static_cast<std::int16_t>(-above);
            }
            ++matches;
            run = 0;
        } else if (matches == 0) {
            index[entry] = static_cast<std::int16_t>(j + 1);
        } else {
            ++run;
            index[entry] = run;
        }
    }
    return matches;
}

} // namespace ambrel
