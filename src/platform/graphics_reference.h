// The rasteriser's plain reference path, for the tests that prove the fast
// paths draw the same pixels.
#pragma once

namespace platform::internal {

// Draws sprites with the plain per-pixel loops instead of the fast paths; the
// two must give identical pictures (graphics.cpp).
void useReferenceRaster(bool on);
// Lets the fast paths draw eight pixels at a time where the machine can (the
// default); off, they draw one pixel at a time as on other machines.
void useVectorRuns(bool on);
// How many threads draw a frame (1 or 2); the default follows the machine.
void useDrawThreads(int threads);

}  // namespace platform::internal
