/*
 * Converts twip rectangles and lines to pixel QRect and QLine by passing each coordinate and size
 * separately through twipsToPixels.
 */
#pragma once

#include "ViewerLayout.h"
#include "wizard/grid/Twips.h"

#include <QLine>
#include <QRect>

namespace ambrel {

inline QRect toPixels(const TwipRect& r) {
    return {twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
            twipsToPixels(r.height)};
}

inline QLine lineToPixels(const TwipLine& l) {
    return {twipsToPixels(l.x1), twipsToPixels(l.y1), twipsToPixels(l.x2), twipsToPixels(l.y2)};
}

} // namespace ambrel
