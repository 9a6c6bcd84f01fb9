#include "PageLayout.h"

#include <algorithm>

namespace ambrel {

using namespace PageDesign;

namespace {

TwipRect bottomRight(int W, int H, int width, int height) {
    return {W - width, H - height, width, height};
}

TwipRect nonNegative(TwipRect r) {
    r.width = std::max(r.width, 0);
    r.height = std::max(r.height, 0);
    return r;
}

// A grid frame fills the room between the viewer and the element at the bottom;
// its grid keeps its left and top and takes the rest less a margin of 120.
void layoutGridFrame(int W, int H, int V, int bottomHeight, TwipRect& frame, TwipRect& grid) {
    const int top = V + 120;
    frame = nonNegative({GridFrameLeft, top, W - 2 * GridFrameLeft, H - bottomHeight - top});
    grid = nonNegative(
        {GridLeft, GridTop, frame.width - GridLeft - 120, frame.height - GridTop - 120});
}

} // namespace

PageLayout layoutPages(int W, int H, int V, int startFrameWidth) {
    PageLayout l;
    // A window narrower than the option frame shows it whole from its left edge.
    const int startWidth = std::clamp(W, 0, startFrameWidth);
    l.startFrame = {W / 2 - startWidth / 2, V + (H - V) / 2 - StartFrameHeight / 2, startWidth,
                    StartFrameHeight};
    l.startButtons = bottomRight(W, H, StartStripWidth, StripHeight);
    l.markerButtons = bottomRight(W, H, PageStripWidth, StripHeight);
    l.markerLegend = {0, H - LegendHeight, LegendWidth, LegendHeight};
    l.fieldButtons = bottomRight(W, H, PageStripWidth, StripHeight);
    l.fieldHint = nonNegative({0, l.fieldButtons.top, l.fieldButtons.left, StripHeight});
    layoutGridFrame(W, H, V, LegendHeight, l.markerGridFrame, l.markerGrid);
    layoutGridFrame(W, H, V, StripHeight, l.fieldGridFrame, l.fieldGrid);
    return l;
}

} // namespace ambrel
