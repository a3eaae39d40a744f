// The title screen: picture, sliding logo, the six-item hub menu, and the
// demonstration replay after 480 idle frames.
#pragma once

namespace frontend {

constexpr int kTitleIdleFrames = 480;

// 1 = start a new run; 2 = play back the replay now loaded (score 0, the
// run's character and difficulty code and replayInput taken from it).
int runTitle();
// The title's menu contents: six items, cursor on the first, timer 0, locked.
void setTitleItems();

}  // namespace frontend
