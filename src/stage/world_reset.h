// The one reset of the mutable play world, in two scopes:
//
//   Stage  what every stage start clears (the stage set-up calls it before it
//          loads anything): the scroll layers, the map (every cell of the
//          layers a map file fills empty) and
//          its spawn list, the frame driver's state, the enemy pool with its
//          group counter, the banners and dialogue, the shot, bullet, effect
//          and item pools, bossState, and the random generator seeded as a
//          stage starts.
//   Run    what a new run clears (the screen loop before the title): the
//          player's pool and the run's counters (core::resetForRun). The stage
//          world waits for the stage set-up.
//   All    Run, then Stage: an empty world without loading a stage.
//
// The stage bounds, the field width and frameCounter stay what the caller set
// (a stage set-up, an attempt or a test fixture chooses them). Tools and test
// fixtures start from it and then set only what they need.
#pragma once

namespace stage {

enum class WorldReset { Stage, Run, All };

void resetWorld(WorldReset scope);

}  // namespace stage
