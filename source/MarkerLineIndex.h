#pragma once

#include <array>
#include <cstdint>

namespace ambrel {

class AmBuf;
class AmModelMarker;

// One entry per source line: its offset from the most recent line the marker
// matched (0 on matching lines, negative above the first match, 1, 2, ...
// where nothing matched yet).
using MarkerLineIndex = std::array<std::int16_t, 2001>;

// Compiles the marker, tests lines 0..lineCount-1 of the reader and fills the
// index; returns the number of matching lines and sets firstmatch. Entries
// from lineCount on keep their values. Throws what MatchInit throws.
std::int16_t MakeMarkerLineIndex(AmBuf& buf, std::int32_t lineCount, AmModelMarker& marker,
                                 MarkerLineIndex& index, std::int16_t& firstmatch);

} // namespace ambrel
