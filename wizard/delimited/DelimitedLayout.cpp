/*
 * Computes where the delimited page's controls stand, in twips, from the window's inner size: top
 * band, preview, field frame and button row stacked down the window, with every size clamped at 0.
 * It also gives the width that each preview column gets.
 */
#include "DelimitedLayout.h"

#include <algorithm>

namespace ambrel {

using namespace DelimitedDesign;

namespace {

int atLeastZero(int twips) {
    return std::max(twips, 0);
}

// a / b to the nearest whole number, halves to the even one; b > 0.
int divideRoundingHalfToEven(int a, int b) {
    // C++ division truncates toward zero, so a negative remainder is first moved into 0..b-1 with
    // a floor quotient; for example, -7 / 2 is -3 remainder -1, which becomes -4 remainder 1.
    int quotient = a / b;
    int remainder = a % b;
    if (remainder < 0) {
        quotient -= 1;
        remainder += b;
    }
    // Rounds up past half, and at exactly half only from an odd quotient: 5 / 2 is 2 remainder 1
    // and stays 2, while 7 / 2 is 3 remainder 1 and becomes 4.
    if (2 * remainder > b || (2 * remainder == b && quotient % 2 != 0))
        quotient += 1;
    return quotient;
}

} // namespace

DelimitedLayout layOutDelimitedPage(int innerWidth, int innerHeight) {
    DelimitedLayout layout;
    const int bandWidth = atLeastZero(innerWidth - 2 * SideMargin);
    layout.buttonRow = {innerWidth - ButtonRowWidth, innerHeight - ButtonRowHeight, ButtonRowWidth,
                        ButtonRowHeight};
    layout.topBand = {SideMargin, 0, bandWidth, TopBandHeight};
    layout.preview = {SideMargin, PreviewTop, bandWidth,
                      atLeastZero(innerHeight / 2 - TopBandHeight)};
    // The field frame starts 100 twips below the preview's bottom and reaches down to the button
    // row's top.
    const int frameTop = layout.preview.top + layout.preview.height + 100;
    layout.fieldFrame = {SideMargin, frameTop, bandWidth,
                         atLeastZero(layout.buttonRow.top - frameTop)};
    layout.fieldGrid = {FieldGridLeft, FieldGridTop,
                        atLeastZero(layout.fieldFrame.width - FieldGridLeft - 100),
                        atLeastZero(layout.fieldFrame.height - FieldGridTop - 100)};
    return layout;
}

int previewColumnWidth(int previewWidth, int columnCount) {
    const int sharing = std::clamp(columnCount, 1, VisiblePreviewColumns);
    // For example, a width of 3400 with 8 columns lets 6 share it: (3400 - 400) / 6 = 500.
    return atLeastZero(divideRoundingHalfToEven(previewWidth - 400, sharing));
}

} // namespace ambrel
