/*
 * Runs the name entry screen one frame at a time: fade the cells, read the pad once the delay runs
 * out, apply moves and confirms through act, then draw. When the entry is done, acceptedName may
 * replace the name; the result shows for 30 more frames and setPlayerName stores and saves it.
 */
#include "records/name_entry.h"

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "records/player_name.h"
#include "records/records_screen.h"

namespace records {

namespace {

constexpr int kLargeFont = 2;
constexpr int kRepeatDelay = 10;

struct NameEntry {
  std::string name;
  int row = 2;
  int column = 13;  // the end cell
  // Frames before the first pad read; after each action kRepeatDelay takes its place.
  int delay = 30;
  int32_t alpha[kNameCells];
  int32_t scale[kNameCells];
  bool done = false;
};

int cursorCell(const NameEntry& e) { return e.row * kNameColumns + e.column; }

void fadeCells(NameEntry& e) {
  const int cursor = cursorCell(e);
  for (int j = 0; j < kNameCells; ++j) {
    e.alpha[j] = stepToward(e.alpha[j], j == cursor ? 384 : 128, 16, 128, 384);
    e.scale[j] = stepToward(e.scale[j], j == cursor ? 512 : 255, 16, 255, 512);
  }
}

void deleteLast(NameEntry& e) {
  if (!e.name.empty()) e.name.pop_back();
}

// One frame's input; true when an action took place.
bool act(NameEntry& e, int pad) {
  bool acted = false;
  // Each move wraps by the modulo: Up adds 2, so row 0 goes to 2; Left adds kNameColumns - 1, so
  // column 0 goes to 15.
  auto move = [&](int bit, int* value, int by, int modulo) {
    if ((pad & bit) == 0) return;
    *value = (*value + by) % modulo;
    core::playEffect(core::menuCursorSound);
    acted = true;
  };
  move(platform::kPadDown, &e.row, 1, 3);
  move(platform::kPadUp, &e.row, 2, 3);
  move(platform::kPadLeft, &e.column, kNameColumns - 1, kNameColumns);
  move(platform::kPadRight, &e.column, 1, kNameColumns);
  const int cell = cursorCell(e);
  if (shotHeld(pad)) {
    // A name already kPlayerNameMax long takes no more characters, and reaching that length ends
    // the entry at once.
    if (cell < kDeleteCell && e.name.size() < static_cast<size_t>(kPlayerNameMax)) {
      core::playEffect(core::menuConfirmSound);
      e.name += static_cast<char>(nameCellByte(cell));
      if (e.name.size() == static_cast<size_t>(kPlayerNameMax)) e.done = true;
      acted = true;
    } else if (cell == kDeleteCell) {
      core::playEffect(core::menuConfirmSound);
      deleteLast(e);
      acted = true;
    } else if (cell == kEndCell) {
      core::playEffect(core::menuConfirmSound);
      e.done = true;
      acted = true;
    }
  }
  // Bomb deletes from any cell, but only when the name is not empty.
  if (bombHeld(pad) && !e.name.empty()) {
    core::playEffect(core::menuConfirmSound);
    deleteLast(e);
    acted = true;
  }
  return acted;
}

void drawEntry(const NameEntry& e) {
  core::drawText(kLargeFont, 64, 16, core::cp932("ﾅﾏｴﾄｳﾛｸ"));
  core::drawText(kLargeFont, 64, 64, e.name.c_str());
  for (int j = 0; j < kNameCells; ++j) {
    // Alpha above 255 draws fully opaque, so the cursor cell stays solid while it rises toward
    // 384. Scale over 255 gives 1.0 at rest and about 2.0 at 512.
    const int alpha = e.alpha[j] > 255 ? 255 : e.alpha[j];
    platform::setDrawBlendMode(platform::kBlendAlpha, alpha);
    // Cell 45 (row 2, column 13) is centred at x = 13*32+76 = 492, y = 2*32+144 = 208.
    platform::drawRotaGraph((j % kNameColumns) * 32 + 76, (j / kNameColumns) * 32 + 144, e.scale[j] / 255.0, 0.0,
                            core::FontSheets[kLargeFont][nameCellByte(j)], true);
  }
  platform::setDrawBlendMode(platform::kBlendNone, 0);
}

}  // namespace

uint8_t nameCellByte(int cell) {
  if (cell < 0 || cell >= kNameCells) return 0;
  // Cell 17 gives 0x41, 'A'. Out-of-range cells give 0.
  if (cell < 43) return static_cast<uint8_t>(0x30 + cell);
  if (cell == 43) return '_';
  return cell == kDeleteCell ? 0x80 : 0x81;
}

std::string runNameEntry() {
  NameEntry e;
  e.name = std::string(playerName).substr(0, kPlayerNameMax);
  for (int j = 0; j < kNameCells; ++j) {
    e.alpha[j] = 128;
    e.scale[j] = 255;
  }
  while (!e.done) {
    fadeCells(e);
    // The pad is read on the frame the delay runs out and every frame after.
    if (e.delay > 0) --e.delay;
    // After an action the pad is next read 10 frames later; without one it is read every frame.
    if (e.delay == 0 && act(e, menuPad())) e.delay = kRepeatDelay;
    // Row 2 has only 14 cells, so column 14 or 15 there gives cell 46 or 47 and the cursor goes
    // back to the end cell.
    if (cursorCell(e) >= kNameCells) {
      e.row = 2;
      e.column = 13;
    }
    drawEntry(e);
    core::endFrame();
  }
  const std::string name = acceptedName(e.name);
  for (int f = 0; f < 30; ++f) {
    core::drawText(kLargeFont, 64, 16, core::cp932("ﾅﾏｴﾄｳﾛｸ"));
    core::drawText(kLargeFont, 64, 64, name.c_str());
    core::endFrame();
  }
  setPlayerName(name);
  return name;
}

}  // namespace records
