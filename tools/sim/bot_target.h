// The pilot's aim: where the ship wants to be when nothing threatens it, and
// whether it keeps firing. It lines up under the most reachable enemy (leading
// a moving one by the time a shot takes to climb to it), stays low on the
// screen, keeps its distance from bodies that hurt, and goes for items: it
// stops firing to pull them in when nothing is left to shoot.
#pragma once

#include <cstdint>

#include "bot_view.h"

namespace sim::bot {

struct Aim {
  int32_t x = 0, y = 0;  // Fix10
  bool fire = true;
  bool hasTarget = false;
};

// Where the ship rests between fights, pixels from the top.
constexpr int32_t kHomeY = 392;

// `previous` is the last frame's aim: a target near it wins a close call, so
// the ship does not dither between two.
Aim chooseAim(const View& view, const Aim& previous);

}  // namespace sim::bot
