#pragma once

#include "wizard/viewer/ViewerLayout.h"

namespace ambrel {

// Where the delimited page's controls stand for a window of a given inner
// size, all in twips. Sizes that a small window would make negative are 0.
struct DelimitedLayout {
    TwipRect topBand;    // Delim_fraTop
    TwipRect preview;    // Delim_grdFile
    TwipRect fieldFrame; // Delim_fraField
    TwipRect fieldGrid;  // Delim_FieldGrid, inside the field frame
    TwipRect buttonRow;  // Delim_fraButtons
};

namespace DelimitedDesign {
inline constexpr int TopBandHeight = 675;
inline constexpr int PreviewTop = 720;
// "Pre&view" and the designed 3315 twips for "&Help", "Cancel" and "&Ok".
inline constexpr int ButtonRowWidth = 3315 + 1060;
inline constexpr int ButtonRowHeight = 495;
inline constexpr int FieldGridLeft = 840;
inline constexpr int FieldGridTop = 240;
// The bands are 100 twips narrower than the window, centred.
inline constexpr int SideMargin = 50;
// The preview shows at most this many columns across its width; more scroll.
inline constexpr int VisiblePreviewColumns = 6;
} // namespace DelimitedDesign

DelimitedLayout layOutDelimitedPage(int innerWidth, int innerHeight);

// The width of every preview column: (preview width - 400) / columns, with at
// most six columns sharing the width; halves round to even; never negative.
int previewColumnWidth(int previewWidth, int columnCount);

} // namespace ambrel
