#pragma once

namespace ambrel {

// The windows are designed in twips, 1440 to the logical inch of the screen.
// These are the one place where twips become pixels and back.
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

} // namespace ambrel
