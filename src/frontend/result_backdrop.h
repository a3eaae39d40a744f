// What the stage-clear, all-clear and results screens share: the backdrop
// (the results background "data\title_02.bmp" between the two result panels) and the
// tally loop that closes on the shot button.
#pragma once

namespace frontend {

// Alpha blending at full opacity, the background centred, the result panels
// at (60, 240) and (580, 240).
void drawResultBackdrop();

// Runs at most `maxFrames` frames of `drawFrame`, each ended with endFrame.
// From the 60th frame on, the pad is read after each frame and the loop ends
// as soon as it holds a bit of the shot mask. Returns the frames shown.
int runTallyFrames(int maxFrames, void (*drawFrame)());

}  // namespace frontend
