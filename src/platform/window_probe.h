// Hooks for benchmarks that run the game in its real window: they see each
// presented frame and answer the start-up question without a person there.
#pragma once

#include <functional>

namespace platform::internal {

// Called after each frame the window shows, with its number from 1 (not called
// headless, where headless::setFrameHook does the same). An empty hook stops.
void setPresentHook(std::function<void(int frame)> hook);
// Answers every yes/no question box with `answer` (a MessageBoxAnswer) without
// showing it; kAnswerNone shows them again.
void answerQuestionsWith(int answer);

}  // namespace platform::internal
