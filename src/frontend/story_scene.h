// Story scenes: full-screen text pages over a background and under a frame,
// with pictures the script lays and clears (script format in story_script.h).
//
// The callers decide whether a scene plays and start the story music; the
// scene touches neither the run state nor the replay input nor the save data.
#pragma once

namespace frontend {

// Scene 0 the intro, 1 and 2 the mid-game scenes of charType 0 and 1, 3 and 4
// their epilogues; any other number plays the intro. Shot turns a page, bomb
// skips the rest. A script that cannot be opened ends the scene at once.
void runStoryScene(int sceneNumber);
// The scene the screen loop (the intro) and the stage clear (between stages)
// play: runStoryScene, unless a test or tool has put its own in its place
// (app::useGameScreens puts runStoryScene back).
extern void (*storyScene)(int sceneNumber);

// The script file of a scene number.
const char* storySceneScript(int sceneNumber);

}  // namespace frontend
