// The rasteriser's plain reference path, for the tests that prove the fast
// paths draw the same pixels.
#pragma once

namespace platform::internal {

// Draws sprites with the plain per-pixel loops instead of the fast paths; the
// two must give identical pictures (graphics.cpp).
void useReferenceRaster(bool on);

}  // namespace platform::internal
