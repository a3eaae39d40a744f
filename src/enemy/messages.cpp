#include "enemy/messages.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "combat/state_hash.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "enemy/dialogue_table.h"

namespace enemy {

MessageFields MessagePool{};

namespace {

using core::kPx;

// Tape: strips 320 pixels wide, three to a row spanning 960 pixels. A strip
// that has left the play field on the side it moves toward (its centre more
// than 360 pixels out) jumps 960 pixels back, so each row keeps covering the
// field until it fades.
constexpr int32_t kStripSpacing = 320 * kPx;
constexpr int32_t kStripWrapEdge = 360 * kPx;
constexpr int32_t kStripRowSpan = 960 * kPx;
constexpr int32_t kStripSpeed = 4 * kPx;
constexpr int32_t kStripLifetime = 360;

constexpr int32_t kPlateStartX = 360 * kPx;  // off the right edge
constexpr int32_t kPlateGoneX = -360 * kPx;
constexpr int32_t kPlateAccel = 512;
constexpr int32_t kWarningFrame = 3;

constexpr int32_t kDialogueHoldUpdates = 4;
constexpr int32_t kDialogueLeaveFrames = 60;
constexpr int32_t kDialogueHoldGuard = 6;  // passes before a press may end a dialogue hold

// A dialogue box has arrived: the world holds until a game button is pressed
// freshly (released since the box arrived), and not before 6 passes. During
// replay playback the stage driver ignores the hold and the world keeps
// running.
void holdWorldForDialogue() {
  core::RunState& r = core::runState;
  r.paused = 1;
  r.pauseDelay = kDialogueHoldGuard;
  r.pauseNeedsRelease = 1;
}

// A slot with every field cleared and marked in use.
void takeSlot(int s, int32_t type) {
  MessageFields& m = MessagePool;
  // Each column is cleared for this slot alone; the pool is a struct of arrays.
  auto* columns = reinterpret_cast<int32_t*>(&m);
  constexpr int kColumns = static_cast<int>(offsetof(MessageFields, lines) / sizeof(MessageColumn));
  for (int c = 0; c < kColumns; ++c) columns[c * kMessageSlots + s] = 0;
  std::memset(m.lines[s], 0, sizeof m.lines[s]);
  m.msgActive[s] = 1;
  m.msgType[s] = type;
}

void showTape() {
  MessageFields& m = MessagePool;
  for (int n = 0; n < 6; ++n) {
    const int s = findFreeMessage();
    if (s == kMessageSlots) return;
    const int32_t row = n / 3;
    takeSlot(s, kMessageTape);
    m.stripDir[s] = row == 0 ? 1 : -1;
    // Both rows start from the same three places, so both cover the field
    // from the first frame.
    m.msgX[s] = 200 * kPx - kStripSpacing * (n % 3);
    m.msgY[s] = (416 * row + 8) * kPx;
    m.msgScale[s] = 65535;
    m.stripRow[s] = row;
  }
}

void showPlate(int32_t type, int32_t image, int32_t y, int32_t delay, int32_t frame) {
  MessageFields& m = MessagePool;
  const int s = findFreeMessage();
  if (s == kMessageSlots) return;
  takeSlot(s, type);
  m.msgX[s] = kPlateStartX;
  m.msgY[s] = y * kPx;
  m.image[s] = image;
  m.frame[s] = frame;
  m.msgCounter[s] = delay;
  m.msgAlpha[s] = 255;
  m.msgScale[s] = 65535;
}

void updateTape(int s) {
  MessageFields& m = MessagePool;
  m.msgX[s] += m.stripDir[s] * kStripSpeed;
  if (m.stripDir[s] > 0 && m.msgX[s] > kStripWrapEdge) m.msgX[s] -= kStripRowSpan;
  if (m.stripDir[s] < 0 && m.msgX[s] < -kStripWrapEdge) m.msgX[s] += kStripRowSpan;
  m.frame[s] = (m.stripCount[s] % 16) / 8;
  if (m.stripCount[s] < 32) m.msgAlpha[s] = std::min(m.msgAlpha[s] + 8, 255);
  if (m.stripCount[s] > 240) m.msgAlpha[s] = std::max(m.msgAlpha[s] - 8, 0);
  if (++m.stripCount[s] > kStripLifetime) m.msgActive[s] = 0;
}

void updatePlate(int s) {
  MessageFields& m = MessagePool;
  const bool warning = m.msgType[s] == kMessageWarningPlate;
  if (warning) m.frame[s] = kWarningFrame;
  switch (m.msgSubState[s]) {
    case kMsgWaiting:
      if (--m.msgCounter[s] < 0) m.msgSubState[s] = kMsgArriving;
      break;
    case kMsgArriving:
      m.slideVelX[s] -= kPlateAccel;
      m.msgX[s] += m.slideVelX[s];
      if (m.msgX[s] < 0) {
        core::playEffect(core::kSeMt4);
        m.msgX[s] = 0;
        m.slideVelX[s] = 0;
        m.msgCounter[s] = 0;
        m.msgSubState[s] = kMsgHolding;
      }
      break;
    case kMsgHolding:
      if (++m.msgCounter[s] >= (warning ? 120 : 60)) m.msgSubState[s] = kMsgLeaving;
      break;
    default:
      m.slideVelX[s] -= kPlateAccel;
      m.msgX[s] += m.slideVelX[s];
      if (warning) m.msgAlpha[s] = std::max(m.msgAlpha[s] - 8, 0);
      if (m.msgX[s] < kPlateGoneX) m.msgActive[s] = 0;
      break;
  }
}

void updateDialogue(int s) {
  MessageFields& m = MessagePool;
  const int32_t dir = m.slideDir[s];
  switch (m.msgSubState[s]) {
    case kMsgWaiting:
      if (--m.msgCounter[s] < 0) m.msgSubState[s] = kMsgArriving;
      break;
    case kMsgArriving:
      m.slideVelY[s] += dir * 512;
      m.msgY[s] += m.slideVelY[s];
      m.msgRotation[s] = std::min(m.msgRotation[s] + 32, 1023);
      m.msgScale[s] = std::min(m.msgScale[s] + 4096, 65536);
      if (dir * m.targetY[s] < dir * m.msgY[s]) {  // crossed the arrival line: it stays there
        core::playEffect(core::kSeMt4);
        m.slideVelY[s] = 0;
        m.msgCounter[s] = 0;
        m.msgSubState[s] = kMsgHolding;
      }
      break;
    case kMsgHolding:
      // The world stops on the first holding update; the other three run once
      // the player has answered, so the box leaves three frames after that.
      if (m.msgCounter[s] == 0) holdWorldForDialogue();
      if (++m.msgCounter[s] >= kDialogueHoldUpdates) {
        m.msgCounter[s] = 0;
        m.msgSubState[s] = kMsgLeaving;
      }
      break;
    default:
      m.msgRotation[s] = core::wrapAngle(m.msgRotation[s] + 32);
      m.msgScale[s] = std::max(m.msgScale[s] - 4096, 0);
      m.msgAlpha[s] = std::max(m.msgAlpha[s] - 8, 0);
      m.slideVelY[s] -= dir * kPx;
      m.msgY[s] += m.slideVelY[s];
      if (++m.msgCounter[s] >= kDialogueLeaveFrames) m.msgActive[s] = 0;
      break;
  }
}

}  // namespace

int findFreeMessage() {
  for (int s = 0; s < kMessageSlots; ++s) {
    if (MessagePool.msgActive[s] == 0) return s;
  }
  return kMessageSlots;
}

void showBanner(int32_t type, int32_t image) {
  switch (type) {
    case 0:
      showTape();
      break;
    case 1:
      showPlate(kMessageNamePlate, image, 128, 30, 0);
      break;
    case 2:
      showPlate(kMessageNamePlate, image, 256, 45, 0);
      break;
    case 3:
      showPlate(kMessageWarningPlate, 0, 381, 60, kWarningFrame);
      break;
    default:
      break;
  }
}

void showDialogue(int32_t startSide, int32_t lineId) {
  if (core::saveData.storyEnabled == 0) return;
  const DialogueTable* table = dialogueTable(core::runState.character);
  if (table == nullptr || lineId < 0 || lineId >= kDialogueIds) return;
  const DialogueEntry& entry = table->entries[lineId];
  if (entry.present == 0) return;
  const int s = findFreeMessage();
  if (s == kMessageSlots) return;

  MessageFields& m = MessagePool;
  takeSlot(s, kMessageDialogue);
  m.msgY[s] = (startSide < 0 ? -312 : 680) * kPx;
  m.msgAlpha[s] = 255;
  std::memcpy(m.lines[s], entry.lines, sizeof m.lines[s]);
  m.face[s] = entry.face;
  m.expression[s] = entry.expression;
  m.faceSide[s] = entry.faceSide;
  m.slideDir[s] = entry.faceSide;
  m.targetY[s] = entry.faceSide == 1 ? 0 : 360 * kPx;
}

void updateMessages() {
  for (int s = 0; s < kMessageSlots; ++s) {
    if (MessagePool.msgActive[s] == 0) continue;
    switch (MessagePool.msgType[s]) {
      case kMessageTape:
        updateTape(s);
        break;
      case kMessageNamePlate:
      case kMessageWarningPlate:
        updatePlate(s);
        break;
      case kMessageDialogue:
        updateDialogue(s);
        break;
      default:
        MessagePool.msgActive[s] = 0;
        break;
    }
  }
}

void clearMessages() {
  // Freeing them is all play needs; clearing every field as well keeps the
  // state hash free of the previous stage's leftovers.
  std::memset(&MessagePool, 0, sizeof MessagePool);
  loadDialogueTables();
}

void hashMessages(combat::StateHash& hash) { hash.add(&MessagePool, sizeof MessagePool); }

}  // namespace enemy
