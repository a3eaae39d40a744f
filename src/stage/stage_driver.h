// The stage frame driver: runStage runs the stage's frame loop; stageTick advances the scroll layers, the screen shake and
// the animation phase once per updated frame.
#pragma once

#include <cstdint>

namespace stage {

// The stage's frame loop; sets bossState and may set runOver and replayPlayback.
void runStage();

void stageTick();

// One updated frame of the world: graze drain, frameCounter, the object
// updates in their order, stageTick, the dialogue objects, the music
// keep-alive and the end of a cleared stage.
void updateWorld();

// The stage input word of a pad state: its four direction bits, and bit
// 0x10 << i for each key mask i the pad shares a bit with.
int32_t stageInputWord(int padState);

// Observers for tools and tests (the simulator feeds scripted input and hashes
// the state through them). Called inside updateWorld: `beforeWorldUpdate`
// right after frameCounter has advanced (before the player reads its input),
// `afterWorldUpdate` once the frame's updates are done. Null by default.
extern void (*beforeWorldUpdate)();
extern void (*afterWorldUpdate)();

}  // namespace stage
