#pragma once

#include "wizard/viewer/ViewerLayout.h"

namespace ambrel {

// The designed sizes of the page elements below the viewer, in twips.
namespace PageDesign {
inline constexpr int StartFrameWidth = 8400;
inline constexpr int StartFrameHeight = 1215;
inline constexpr int ButtonWidth = 1035;
inline constexpr int ButtonHeight = 375;
inline constexpr int ButtonGap = 60;
inline constexpr int StripHeight = 495;
inline constexpr int StartStripWidth = 3 * ButtonWidth + 4 * ButtonGap;
// Marker and field pages: "Pre&view", then the four buttons of the page.
inline constexpr int PageStripWidth = 5 * ButtonWidth + 6 * ButtonGap;
inline constexpr int LegendWidth = 7200;
inline constexpr int LegendHeight = 1680;
inline constexpr int GridFrameLeft = 60;
// Inside a grid frame: the row buttons down the left side, the grid right of them.
inline constexpr int GridLeft = 1320;
inline constexpr int GridTop = 240;
inline constexpr int RowButtonLeft = 120;
inline constexpr int RowButtonWidth = 1080;
inline constexpr int RowButtonPitch = 420;
} // namespace PageDesign

// Where the elements of the three pages go for a window of inner size W x H
// and a viewer frame of height V (all twips). Each element is only shown on
// its own page; a size that would come out negative is zero.
struct PageLayout {
    TwipRect startFrame;    // StartBottom_fra, page 1
    TwipRect startButtons;  // StartBottom_fraButtons, page 1
    TwipRect markerButtons; // MarkerBottom_fra, page 2
    TwipRect markerLegend;  // MarkerBottom_fraHint, page 2
    TwipRect fieldButtons;  // FieldBottom_fra, page 3
    TwipRect fieldHint;     // FieldBottom_lblHint, page 3
    TwipRect markerGridFrame;
    TwipRect markerGrid; // in the frame
    TwipRect fieldGridFrame;
    TwipRect fieldGrid; // in the frame
};

// startFrameWidth: the option frame is widened where the font needs more room.
PageLayout layoutPages(int windowWidth, int windowHeight, int viewerHeight,
                       int startFrameWidth = PageDesign::StartFrameWidth);

} // namespace ambrel
