#include "bot_run.h"

#include "bot_pilot.h"
#include "bot_sight.h"
#include "bot_view.h"
#include "combat/player.h"
#include "core/key_config.h"

namespace sim {

namespace {

struct BotState {
  bot::ViewReader reader;
  bot::View view;
  bot::Pilot pilot;
  bot::DelayedSight sight;
};
BotState* state = nullptr;

// The pad bits that give these InputBits under the key configuration: the
// four directions as they are, each button through its mask.
int padForInput(uint8_t input) {
  int pad = input & combat::kInputDirections;
  const uint8_t buttons[] = {combat::kInputShot, combat::kInputBomb, combat::kInputRapid, combat::kInputFourth};
  for (int i = 0; i < 4; ++i) {
    if (input & buttons[i]) pad |= static_cast<int>(core::keyConfig.masks[i]);
  }
  return pad;
}

}  // namespace

void startBotRun(int reaction) {
  static BotState bot;
  bot = BotState();
  bot.sight = bot::DelayedSight(reaction);
  state = &bot;
}

int botPad() {
  if (state == nullptr) startBotRun();
  state->reader.read(state->view);
  return padForInput(state->pilot.decide(state->sight.perceive(state->view)).input);
}

}  // namespace sim
