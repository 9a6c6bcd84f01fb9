#pragma once

#include <array>

namespace ambrel {

// A rectangle in twips, relative to the control that holds it.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// A drawn line from (x1, y1) to (x2, y2), in twips.
struct TwipLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const TwipLine&, const TwipLine&) = default;
};

// The source viewer's designed sizes, in twips.
namespace ViewerDesign {
inline constexpr int VisibleLines = 18;
inline constexpr int LineWidthCharacters = 500;
// 500 cells of the designed 8-pixel font; the viewer measures its own font.
inline constexpr int BoxWidth = 60000;
inline constexpr int LineBoxHeight = 255;
inline constexpr int LinePitch = 240;
inline constexpr int RulerHeight = 255;
inline constexpr int MarkerBoxHeight = 285;
inline constexpr int ScrollBarThickness = 255;
inline constexpr int BorderLeft = 60;
inline constexpr int BorderTop = 0;
// The text area within the outer frame, right of the label strip.
inline constexpr int TextAreaLeft = 1080;
inline constexpr int TextAreaTop = 240;
inline constexpr int LabelStripLeft = 120;
inline constexpr int LabelWidth = 500;
} // namespace ViewerDesign

// Where the viewer's parts go for a window of inner size W x H (twips).
// Positions inside the outer frame are relative to it; the ruler, the marker
// string box, the line boxes and the horizontal bar to the text area.
// boxWidth is the width of the ruler, the marker string box and the line boxes.
struct ViewerLayout {
    TwipRect border;    // FileSel_fraBorder, in the window
    TwipRect textArea;  // FileSel_fra
    TwipRect markerBox; // MarkerGrid_txtMarkerStr
    int markerLabelTop = 0;
    std::array<int, ViewerDesign::VisibleLines> lineBoxTop{};
    TwipRect horizontalBar;
    TwipRect verticalBar;
    TwipRect labelStrip;
    // FileSel_Line1(0) right, (1) left, (2) top, (3) bottom edge.
    std::array<TwipLine, 4> rectangle{};
};

ViewerLayout layoutViewer(int windowWidth, int windowHeight, int boxWidth = ViewerDesign::BoxWidth);

} // namespace ambrel

#include <string>

namespace ambrel {

// The 500-column ruler: "1  5|  10|  15|" ... "| 495| 500|".
std::string makeRulerText();

// Scroll bar steps of the horizontal bar, from the widths when the viewer opens:
// a page moves nine tenths of the visible width, an arrow nine hundredths, and
// the last position shows column 500 at the right edge. Units of 10 twips.
struct HorizontalSteps {
    int largeChange = 0;
    int smallChange = 0;
    int maximum = 0;
};
HorizontalSteps horizontalSteps(int textAreaWidth, int barWidth,
                                int boxWidth = ViewerDesign::BoxWidth);

} // namespace ambrel
