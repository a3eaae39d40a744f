// Sound mode: every music piece of the game, played on confirm.
#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "frontend/extras.h"
#include "frontend/menu_rows.h"

namespace frontend {

namespace {

struct SoundRow {
  const char* caption;
  int track;  // -1: leave
};

// clang-format off
constexpr SoundRow kSoundRows[] = {
  {"タイトル", 0}, {"クリア", 1}, {"コンティニュー", 2}, {"キャラ選択", 3}, {"ゲームオーバー", 4},
  {"ストーリー", 5}, {"エンディング", 6}, {"スタッフロール", 7}, {"ボス", 8},
  {"１面", 16}, {"２面", 17}, {"３面", 18}, {"４面", 19}, {"５面", 20}, {"６面", 21},
  {"最終ボス", 22}, {"戻る", -1},
};
// clang-format on
constexpr int kSoundRowCount = sizeof kSoundRows / sizeof kSoundRows[0];

}  // namespace

int runSoundMode() {
  menuOpen(kSoundModeMenu, kSoundRowCount);
  MenuState& m = menuState;
  MenuFrames frames;
  for (;;) {
    drawMenuBackground();
    drawMenuHeader(kSoundModeMenu);
    for (int i = 0; i < kSoundRowCount; ++i) core::drawWrappedText(146, 64 + 20 * i, 20, core::cp932(kSoundRows[i].caption));
    core::drawText(1, 130, 64 + 20 * m.cursor, ">");
    frames.draw();
    m.input = platform::padState();
    if (menuStep(kSoundModeMenu).confirmed) {
      // The piece keeps playing after the menu is left.
      if (kSoundRows[m.cursor].track < 0) return 2;
      core::playMusic(kSoundRows[m.cursor].track);
    }
    core::endFrame();
  }
}

}  // namespace frontend
