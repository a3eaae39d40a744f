// The autoplay pilot: one frame's input from what is on the screen.
//
// Each frame it tries a fixed set of short plans (one direction held for a few
// frames, then another until the end of the horizon), walks the ship along
// each exactly as the game moves it, and keeps the plan that the danger map
// finds safest, that passes bullets at a distance, grazes where that costs
// nothing, and ends nearest the aim. It fires all the time (the rapid-fire
// button, so the ship keeps its full speed), lets go of fire to pull items in,
// and bombs only when every plan is hit within two frames (or comes within
// the safety margin of a threat on the very next one).
//
// Its choices depend on the view alone: no clock, no random numbers, so a run
// repeats exactly, and it decides through the pad like a player, so its runs
// record and play back as replays.
#pragma once

#include <cstdint>
#include <vector>

#include "bot_danger.h"
#include "bot_target.h"
#include "bot_view.h"

namespace sim::bot {

struct Decision {
  uint8_t input = 0;  // InputBits: directions, shot, bomb, rapid fire
  Aim aim;
  PathRisk risk;      // of the plan chosen
};

class Pilot {
public:
  Decision decide(const View& view);

private:
  DangerMap danger_;
  std::vector<EnemyView> hurtingBodies_;  // this frame's bodies that hurt on contact
  Aim lastAim_;
  GiveUps giveUps_;
};

// The ship's position after each frame of holding `first` for `switchAt`
// frames, then `then` (InputBits direction bits), moved by the game's rule:
// an axis whose move would leave the allowed band stays put that frame.
ShipPath walkPath(const ShipView& ship, uint8_t first, int switchAt, uint8_t then);

}  // namespace sim::bot
