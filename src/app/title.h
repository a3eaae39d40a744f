// The title screen: picture, sliding logo, the six-item hub menu, and the
// demonstration replay after 480 idle frames (frontend::kTitleIdleFrames).
// The hub reaches the screens of both frontend and records, so it sits here
// beside the loop.
#pragma once

namespace app {

// 1 = start a new run; 2 = play back the replay now loaded (score 0, the
// run's character and difficulty code and replayInput taken from it).
int runTitle();
// The title's menu contents: six items, cursor on the first, timer 0, locked.
void setTitleItems();

}  // namespace app
