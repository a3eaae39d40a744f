// The player's ship and its options: this frame's input (recorded for the
// replay or read back from it), movement, tilt and animation, the trail the
// options follow, being hit and dying.
#pragma once

#include <cstdint>

#include "combat/player_pool.h"

namespace combat {

// InputBits: one byte per frame.
enum InputBit : uint8_t {
  kInputDown = 0x01,
  kInputLeft = 0x02,
  kInputRight = 0x04,
  kInputUp = 0x08,
  kInputShot = 0x10,
  kInputBomb = 0x20,
  kInputRapid = 0x40,
  kInputFourth = 0x80,  // no game action reads it
};
constexpr uint8_t kInputDirections = kInputDown | kInputLeft | kInputRight | kInputUp;

// One hour of input at 60 frames a second, indexed by frameCounter.
constexpr int32_t kReplayFrames = 216000;
extern uint8_t replayInput[kReplayFrames];
// The input of the frame being updated.
extern uint8_t InputBits;

// The byte for a pad state: its four direction bits, then one bit for each of
// the shot, bomb, rapid-fire and fourth masks the pad shares a bit with.
uint8_t inputBitsFromPad(int padState);
// Recording stops at the last entry: a run longer than one hour records
// nothing past index 215999, and reading back past it gives 0 (no input).
void recordInput(int32_t frame, uint8_t bits);
uint8_t recordedInput(int32_t frame);

// Stage start: the ship at (0, 400 px) and the options owned waiting to join.
void placePlayerForStage(PlayerPoolT& player);
// One frame of the ship and its options (the first object update of a frame).
void updatePlayer(PlayerPoolT& player);
// The ship was touched while vulnerable.
void playerHit(PlayerPoolT& player);
// A power item was collected: the first absent or falling option slot joins
// from below the screen, while fewer than four options are owned.
void joinOption(PlayerPoolT& player);

// Hold counter beyond which the shot button charges (slow movement, charged
// volleys, options gathered on the ship).
constexpr int32_t kChargeHold = 60;

}  // namespace combat
