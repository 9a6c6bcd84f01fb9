/*
 * Places the source viewer's parts for a window size, builds the column ruler text and derives the
 * horizontal bar's steps. layoutViewer gives the outer frame half the window height, caps the text
 * area at the designed lines, then fits the bars, label strip and border lines around it.
 */
#include "ViewerLayout.h"

#include <algorithm>

namespace ambrel {

using namespace ViewerDesign;

ViewerLayout layoutViewer(int W, int H, int boxWidth) {
    ViewerLayout l;
    // With W=9000 and H=8000 the frame is 8880 wide and 4000 tall.
    l.border = {BorderLeft, BorderTop, W - 2 * BorderLeft, H / 2};
    l.textArea = {TextAreaLeft, TextAreaTop,
                  l.border.width - TextAreaLeft - 100 - ScrollBarThickness,
                  l.border.height - TextAreaTop - 120};
    // Never more than 18 lines: the room the viewer does not need goes to the page.
    const int tallest =
        VisibleLines * LinePitch + RulerHeight + ScrollBarThickness + MarkerBoxHeight;
    // The cap is 18*240+255+255+285 = 5115. With H=12000 the text area would be 5640 tall, so it
    // becomes 5115 and the frame shrinks to 5475.
    if (l.textArea.height > tallest) {
        l.textArea.height = tallest;
        l.border.height = l.textArea.height + l.textArea.top + 120;
    }
    // A window too small for the design gives no negative sizes.
    l.border.width = std::max(l.border.width, 0);
    l.textArea.width = std::max(l.textArea.width, 0);
    l.textArea.height = std::max(l.textArea.height, 0);

    l.markerBox = {-40, RulerHeight, boxWidth, MarkerBoxHeight};
    l.markerLabelTop = l.textArea.top + RulerHeight + 60;
    for (int i = 0; i < VisibleLines; ++i)
        l.lineBoxTop[i] = RulerHeight + MarkerBoxHeight + LinePitch * i;

    l.horizontalBar = {0, l.textArea.height - ScrollBarThickness, l.textArea.width,
                       ScrollBarThickness};
    const int linesTop = l.textArea.top + RulerHeight + MarkerBoxHeight;
    l.verticalBar = {
        l.textArea.left + l.textArea.width, linesTop, ScrollBarThickness,
        std::max(l.textArea.height - ScrollBarThickness - RulerHeight - MarkerBoxHeight, 0)};
    l.labelStrip = {LabelStripLeft, l.verticalBar.top, TextAreaLeft - LabelStripLeft - 20,
                    l.verticalBar.height};

    const int left = l.textArea.left - 10;
    const int right = l.verticalBar.left + l.verticalBar.width + 10;
    const int top = l.textArea.top - 10;
    const int bottom = l.textArea.top + l.textArea.height;
    // The border lines sit 10 twips outside the text area and vertical bar on the left, right and
    // top, but the bottom edge lies on the text area's lower edge.
    l.rectangle[2] = {left, top, right, top};
    l.rectangle[0] = {right, top, right, bottom};
    l.rectangle[3] = {right, bottom, left, bottom};
    l.rectangle[1] = {left, bottom, left, top};
    return l;
}

} // namespace ambrel

#include <cmath>

namespace ambrel {

namespace {
// Halves go to the even neighbour, as everywhere a size is rounded.
int roundHalfEven(double value) {
    // std::nearbyint rounds halves to even only under the default rounding mode.
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

std::string makeRulerText() {
    std::string ruler(ViewerDesign::LineWidthCharacters, ' ');
    ruler[0] = '1';
    // At c=10 the bar goes at index 9 and "10" at indices 7 and 8, right-aligned before the bar.
    for (int c = 5; c <= ViewerDesign::LineWidthCharacters; c += 5) {
        ruler[c - 1] = '|';
        const std::string digits = std::to_string(c);
        ruler.replace(c - 1 - digits.size(), digits.size(), digits);
    }
    return ruler;
}

HorizontalSteps horizontalSteps(int textAreaWidth, int barWidth, int boxWidth) {
    HorizontalSteps steps;
    // A text area 8000 wide gives largeChange 720 and smallChange 72.
    steps.largeChange = roundHalfEven(0.09 * textAreaWidth);
    steps.smallChange = roundHalfEven(steps.largeChange / 10.0);
    // A boxWidth of 60000 and a barWidth of 8000 give a maximum of 5200.
    steps.maximum = roundHalfEven((boxWidth - barWidth) / 10.0);
    return steps;
}

} // namespace ambrel
