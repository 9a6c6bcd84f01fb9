/*
 * Converts twips to pixels and back through the primary screen's logical dots per inch, using 96
 * when there is no screen.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ambrel {

namespace {

constexpr double TwipsPerInch = 1440.0;

double logicalDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

} // namespace

int twipsToPixels(int twips) {
    // At 96 dots per inch, 720 twips give 720 × 96 / 1440 = 48 pixels, rounded to the nearest
    // whole pixel.
    return static_cast<int>(std::lround(twips * logicalDotsPerInch() / TwipsPerInch));
}

int pixelsToTwips(int pixels) {
    return static_cast<int>(std::lround(pixels * TwipsPerInch / logicalDotsPerInch()));
}

} // namespace ambrel
