// The pilot's aim: where the ship wants to be when nothing threatens it, and
// whether it keeps firing. It lines up under the most reachable enemy (leading
// a moving one by the time a shot takes to climb to it), stays low on the
// screen, keeps its distance from bodies that hurt, and goes for items: it
// stops firing to pull them in when nothing is left to shoot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "bot_view.h"

namespace sim::bot {

struct Aim {
  int32_t x = 0, y = 0;  // Fix10
  bool fire = true;
  bool hasTarget = false;
  int32_t targetId = -1;  // EnemyView::id of the enemy lined up on
  // y is as low as the shots reach the target from: below it they are wasted.
  bool closeIn = false;
};

// Targets given up on for a while: the pilot lined up on one for seconds and
// its gauge never went down (its shots fall short or are spent on the way).
// Any other target goes first; with none, it tries again.
class GiveUps {
public:
  GiveUps() { owner_.fill(-1); }
  bool skips(int32_t id) const;
  // After each choice: follows the gauge of the enemy the aim is on.
  void follow(const View& view, const Aim& aim);

private:
  static constexpr size_t kIds = 512;  // enemies tracked at once, by id modulo this
  std::array<int32_t, kIds> owner_{};     // the id each entry follows
  std::array<int32_t, kIds> lowest_{};    // its lowest gauge while lined up on it
  std::array<int32_t, kIds> stalled_{};   // frames lined up on it since that low
  std::array<int32_t, kIds> skipFor_{};
};

// Where the ship rests between fights, pixels from the top.
constexpr int32_t kHomeY = 392;

// `previous` is the last frame's aim: a target near it wins a close call, so
// the ship does not dither between two.
Aim chooseAim(const View& view, const Aim& previous, const GiveUps& giveUps = {});

}  // namespace sim::bot
