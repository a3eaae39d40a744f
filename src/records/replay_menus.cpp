#include "records/replay_menus.h"

#include <cstdio>
#include <cstring>

#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/text_draw.h"
#include "frontend/menu_rows.h"
#include "records/player_name.h"
#include "records/records_screen.h"

namespace records {

namespace {

constexpr int kMediumFont = 1;
constexpr int kLargeFont = 2;
constexpr int kRows = 1 + kReplaySlots;  // the exit row, then slots 1..8

const char* characterCaption(int32_t character) {
  static const char* const kCaptions[] = {"PELLAND", "IVO    ", "BRIX   ", "SOLET  ", "TAMBRE ", "EWA    "};
  return character >= 0 && character < 6 ? kCaptions[character] : "";
}

const char* difficultyCaption(int32_t code) {
  static const char* const kCaptions[] = {"ｶﾝﾀﾝ  ", "ﾌﾂｳ   ", "ﾑｽﾞｶｼｲ", "STAGE1", "STAGE2",
                                          "STAGE3", "STAGE4", "STAGE5", "STAGE6"};
  return code >= 0 && code < 9 ? core::cp932(kCaptions[code]) : "";
}

// One screen of the slot list; `exitCaption` names row 0. Returns the row
// confirmed (0 = exit). The list keeps a cursor of its own: the title's menu
// it returns to stays as it was.
int chooseSlot(const frontend::MenuRules& rules, const char* exitCaption,
               const ReplaySlotInfo (&slots)[kReplaySlots]) {
  frontend::MenuFrames frames;
  frontend::MenuCursor menu = frontend::menuCursor(kRows);
  int32_t exitAlpha = 64;
  for (;;) {
    // Only the exit row fades; the slots are lit or not.
    exitAlpha = stepToward(exitAlpha, menu.cursor == 0 ? 255 : 96, 16, 96, 255);
    core::drawTextFaded(kLargeFont, rules.itemX, rules.baseY, exitCaption, 255, exitAlpha);
    platform::setDrawBlendMode(platform::kBlendNone, 0);
    frames.draw();
    drawSlotSummaries(slots, rules.itemX, rules.baseY, menu.cursor);
    frontend::drawMenuHeader(rules);
    menu.input = menuPad();
    const bool confirmed = frontend::menuStep(rules, menu).confirmed;
    core::endFrame();
    if (confirmed) break;
  }
  return menu.cursor;
}

}  // namespace

void drawSlotSummaries(const ReplaySlotInfo (&slots)[kReplaySlots], int x, int y, int highlighted) {
  char line[48];
  for (int d = 1; d <= kReplaySlots; ++d) {
    const ReplaySlotInfo& s = slots[d - 1];
    const int alpha = d == highlighted ? 255 : 64;
    const int top = y + 32 + 32 * (d - 1);
    std::snprintf(line, sizeof line, "%s%10d ", core::cp932("ｽｺｱ  "), s.score);
    core::drawTextFaded(kMediumFont, x, top, line, 255, alpha);
    core::drawTextFaded(kMediumFont, x + 192, top, characterCaption(s.character), 255, alpha);
    std::snprintf(line, sizeof line, "DATE %04d/%02d/%02d", s.year, s.month, s.day);
    core::drawTextFaded(kMediumFont, x, top + 16, line, 255, alpha);
    core::drawTextFaded(kMediumFont, x + 192, top + 16, difficultyCaption(s.difficultyCode), 255, alpha);
  }
}

int runReplayLoad() {
  ReplaySlotInfo slots[kReplaySlots];
  scanReplaySlots(slots);
  const int slot = chooseSlot(frontend::kReplayLoadMenu, core::cp932("ﾓﾄﾞﾙ"), slots);
  if (slot == 0) return 0;
  ReplayRecord& record = replayScratch();
  readReplay(record, slot);
  return startReplayPlayback(record);
}

int runReplaySave() {
  ReplaySlotInfo slots[kReplaySlots];
  scanReplaySlots(slots);
  const int slot = chooseSlot(frontend::kReplaySaveMenu, "No", slots);
  if (slot == 0) return 0;
  const core::RunState& r = core::runState;
  ReplayRecord& record = replayScratch();
  clearReplay(record);
  std::snprintf(record.name, sizeof record.name, "%s", playerName);
  record.score = r.score;
  record.character = r.character;
  record.difficultyCode = r.difficulty;
  // Smoke draws random numbers only with effects on: the replay must play
  // back with the setting it was played with.
  record.reservedA = effectsField(core::saveData.effectsEnabled);
  std::memcpy(record.inputs, combat::replayInput, sizeof record.inputs);
  writeReplay(record, slot);
  return 0;
}

}  // namespace records
