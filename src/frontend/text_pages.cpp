// Text pages of the configuration menu: the unlock conditions and the CG
// password, in the platform font on an otherwise empty screen.
#include "core/cp932_text.h"
#include "core/frame_pacing.h"
#include "core/text_draw.h"
#include "frontend/extras.h"
#include "frontend/menu.h"

namespace frontend {

// Shown to the player as it is: it opens the bonus picture archive and guards
// nothing of the game's own.
const char* const kCgPassword = "quietmarigold ";

namespace {

// Draws `lines` every frame until the shot button alone, once everything was
// released since entry.
void showUntilShot(const char* const* lines, const int* ys, int count) {
  bool locked = true;
  for (;;) {
    for (int i = 0; i < count; ++i) core::drawWrappedText(16, ys[i], 40, lines[i]);
    core::endFrame();
    const int pad = platform::padState();
    if ((pad & kPadAnything) == 0) locked = false;
    if (!locked && isExactShot(pad)) return;
  }
}

}  // namespace

void runUnlockList() {
  static const char* const kConditions[] = {
      "キャラ追加　BRIX：ノーマルクリア",
      "キャラ追加　SOLET　：BRIX　ノーマルノーコンティニュークリア",
      "キャラ追加　TAMBRE　：SOLET　ノーマルノーコンティニュークリア",
      "キャラ追加　EWA　　：ノーコンティニュークリア",
      "ハードモード　　　　　：得点16,000,000以上",
      "敵スコア表示　　　　　：ボムボーナス1,000,000以上",
      "敵体力ゲージ表示　　　：ノーマルノーコンティニュークリア",
      "スクリーンショット機能：撃ち込み点1,600,000以上",
      "得点表　　　　　　　　：金塊5,000,000以上",
      "おまけ要素取得条件　　：かに勲章100個以上",
      "ステージセレクト　　　：PELLAND　ノーマルノーコンティニュークリア",
      "CG解凍パスワード　　　：IVO　ノーマルノーコンティニュークリア",
      "サウンドモード　　　　：TAMBRE　ノーコンティニュークリア",
      "一部の項目は一定のプレイ時間に達することでも選択可能になります",
  };
  constexpr int kLines = sizeof kConditions / sizeof kConditions[0];
  const char* lines[kLines];
  int ys[kLines];
  for (int i = 0; i < kLines; ++i) {
    lines[i] = core::cp932(kConditions[i]);
    ys[i] = 16 + 24 * i;
  }
  showUntilShot(lines, ys, kLines);
}

void runCgPassword() {
  const char* lines[] = {core::cp932("ＣＧ解凍パスワード"), kCgPassword};
  const int ys[] = {40, 88};
  showUntilShot(lines, ys, 2);
}

}  // namespace frontend
