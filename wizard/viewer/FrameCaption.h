#pragma once

class QGroupBox;

namespace ambrel {

// Gives a frame its bold blue caption while the controls already inside it
// keep the window's colours and font. Done through palettes and fonts, not a
// style sheet: under a style sheet the controls would ignore the background
// colours they are given.
void setBoldBlueCaption(QGroupBox& frame);

} // namespace ambrel
