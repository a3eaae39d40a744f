// Boss banners and dialogue boxes: the 32 message objects.
//
// Bosses announce themselves with banners (warning tape across the top and
// bottom of the screen, name plates sliding in from the right, a warning
// plate) and talk through dialogue boxes with a portrait. Both live in
// MessagePool, are updated once per world update after stageTick (never while
// the world is held for a dialogue) and are drawn over the play field.
//
// For boss code, the two calls:
//
//   showBanner(type, image)
//     type 0: the warning tape (six strips, two rows of three);
//     type 1: the title plate, image = 5 + 2k for the stage's banner row k;
//     type 2: the name plate, image = 6 + 2k;
//     type 3: the warning plate (image ignored, pass 0).
//     Bosses call (0, 0), (1, a), (2, a + 1), (3, 0) on one frame; the plates
//     come in one after another (start delays 30, 45 and 60 frames).
//
//   showDialogue(startSide, lineId)
//     startSide -128: the box slides down from above (lines said on the boss
//     side); 608: it slides up from below (the player's side). lineId is an id
//     of the dialogue table (see dialogue_table.h). Only with the Story option
//     on and a pilot that has a table (characters 0 and 1); otherwise, or for
//     an id the table lacks, nothing happens. Once the box has arrived it holds
//     the world until the player presses a game button (not during playback).
//
// Both do nothing when the pool is full. A message lives until its own update
// removes it; the stage set-up clears them all.
#pragma once

#include <cstdint>

#include "combat/state_hash.h"

namespace enemy {

constexpr int kMessageSlots = 32;
constexpr int kDialogueLines = 4;
constexpr int kDialogueLineBytes = 64;  // 63 bytes drawn and a terminator

enum MessageType : int32_t {
  kMessageTape = 0,
  kMessageNamePlate = 1,
  kMessageWarningPlate = 3,
  kMessageDialogue = 16,
};

enum MessageSubState : int32_t { kMsgWaiting = 0, kMsgArriving = 1, kMsgHolding = 2, kMsgLeaving = 3 };

using MessageColumn = int32_t[kMessageSlots];

struct MessageFields {
  MessageColumn msgX;         // Fix10 from the screen's centre line (screen x = msgX / 1024 + 320)
  MessageColumn stripDir;     // tape: +1 moves right, -1 left
  MessageColumn slideVelX;    // plates: horizontal velocity, Fix10 per frame
  MessageColumn msgY;         // Fix10 from the top of the screen
  MessageColumn slideDir;     // dialogue: +1 slides down from above, -1 up from below
  MessageColumn slideVelY;    // dialogue: vertical velocity
  MessageColumn targetY;      // dialogue: arrival line, Fix10
  MessageColumn msgActive;    // 1 while in use
  MessageColumn msgType;      // MessageType
  MessageColumn msgCounter;   // start delay, then frames in the sub-state
  MessageColumn stripCount;   // tape: frames alive
  MessageColumn msgAlpha;     // 0..255
  MessageColumn msgScale;     // 65536 = natural size
  MessageColumn msgRotation;  // Angle1024
  MessageColumn image;        // message graphic row
  MessageColumn frame;        // message graphic column 0..7
  MessageColumn msgSubState;  // MessageSubState (plates and dialogue)
  MessageColumn stripRow;     // tape: 0 top row, 1 bottom row (drawn mirrored)
  MessageColumn face;         // dialogue: portrait row
  MessageColumn expression;   // dialogue: portrait column
  MessageColumn faceSide;     // dialogue: +1 portrait below-left (boss side), -1 above-right
  char lines[kMessageSlots][kDialogueLines][kDialogueLineBytes];  // dialogue text, CP932, zero-padded
};
extern MessageFields MessagePool;

// The lowest free message, or kMessageSlots when all are in use.
int findFreeMessage();

void showBanner(int32_t type, int32_t image);
void showDialogue(int32_t startSide, int32_t lineId);

// One update of every active message in index order (the stage driver).
void updateMessages();
// Stage start: every message becomes free.
void clearMessages();
// Drawn over the play field (the play-field drawing, before the side panels).
void drawMessages();
// The picture handle of message graphic entry image * 8 + frame (portraits:
// face * 8 + expression); -1 for an empty entry. See message_draw.cpp.
int messageGraphic(int32_t entry);

// Adds the message pool to a state hash.
void hashMessages(combat::StateHash& hash);

}  // namespace enemy
