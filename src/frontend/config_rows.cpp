// The configuration menu's rows as data, and what left and right do to them.
#include "core/cp932_text.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "frontend/config_menu.h"
#include "frontend/selection_screens.h"

namespace frontend {

namespace {

// Every help text fits the three lines of the help box. Stage select's runs
// on without the break between its two sentences, which would need a fourth.
// clang-format off
constexpr ConfigRow kConfigRows[] = {
  {kRowStory,         "ｽﾄｰﾘｰ",          -1,                      ConfigValue::OffOn,      "ＯＦＦにするとゲーム中の会話シーンがなくなります"},
  {kRowContent,       "ｾﾞﾝﾈﾝﾚｲ ﾓｰﾄﾞ",   -1,                      ConfigValue::Content,    "全年齢・18禁の切り替えです。ALLで全年齢モードになります"},
  {kRowSeVolume,      "ｺｳｶｵﾝﾉﾎﾞﾘｭｰﾑ",   -1,                      ConfigValue::SeVolume,   "効果音の音量を変更します"},
  {kRowBgmVolume,     "BGMﾉﾎﾞﾘｭｰﾑ",     -1,                      ConfigValue::BgmVolume,  "ＢＧＭの音量を変更します"},
  {kRowEffects,       "ｴﾌｪｸﾄ",          -1,                      ConfigValue::Effects,    "取得ボーナス表示や爆風を減らし画面を見やすくします"},
  {kRowEnemyScore,    "ﾃｷﾉﾄｸﾃﾝ",        core::kUnlockEnemyScore, ConfigValue::OffOn,      "敵の持つ点数を表示します"},
  {kRowEnemyGauge,    "ﾃｷﾉﾀｲﾘｮｸｹﾞｰｼﾞ",  core::kUnlockEnemyGauge, ConfigValue::OffOn,      "敵の体力ゲージを表示します"},
  {kRowScreenshot,    "ｽｸﾘｰﾝｼｮｯﾄ",      core::kUnlockScreenshot, ConfigValue::Screenshot, "ボタン６で画面のスクリーンショットをとります640*480で全画面、400*480でゲーム画面のみになります"},
  {kRowScoreTable,    "ﾄｸﾃﾝﾋｮｳ",        core::kUnlockScoreTable, ConfigValue::OffOn,      "ゲーム中、プレイしている面での得点データを表示します"},
  {kRowConditions,    "ｼﾞｮｳｹﾝﾋｮｳｼﾞ",    core::kUnlockConditions, ConfigValue::None,       "コンフィグ項目の追加条件を表示します"},
  {kRowStageSelect,   "ｽﾃｰｼﾞｾﾚｸﾄ",      core::kUnlockStageSelect,ConfigValue::OffOn,      "ONにするとスタート時にステージセレクトできるようになります２面以降から開始するとコンティニュー扱いになりリプレイの保存ができません"},
  {kRowCgPassword,    "ｶｲﾄｳﾊﾟｽﾜｰﾄﾞ",    core::kUnlockCgPassword, ConfigValue::None,       "CGの解凍パスワードを表示します"},
  {kRowSoundMode,     "ｻｳﾝﾄﾞﾓｰﾄﾞ",      core::kUnlockSoundMode,  ConfigValue::None,       "サウンドモードに入ります"},
  {kRowKeyConfig,     "ｷｰｺﾝﾌｨｸﾞ",       -1,                      ConfigValue::None,       "使用ボタンの変更を行います"},
  {kRowWindow,        "ｳｨﾝﾄﾞｳ ﾓｰﾄﾞ",    -1,                      ConfigValue::None,       "画面をウィンドウモードにします"},
  {kRowFullScreen,    "ﾌﾙｽｸﾘｰﾝﾓｰﾄﾞ",    -1,                      ConfigValue::None,       "画面をフルスクリーンにします"},
  {kRowResetConfig,   "ｺﾝﾌｨｸﾞｼｮｷｾｯﾃｲ",  -1,                      ConfigValue::None,       "コンフィグをデフォルト状態に戻します"},
  {kRowResetGameData, "ｹﾞｰﾑﾃﾞｰﾀﾘｾｯﾄ",   -1,                      ConfigValue::None,       "プレイ時間やおまけ要素をリセットします"},
  {kRowLeave,         "ﾓﾄﾞﾙ",           -1,                      ConfigValue::None,       "タイトル画面に戻ります"},
};
// clang-format on

int32_t& option(int index) { return reinterpret_cast<int32_t*>(&core::saveData)[index]; }

// One of a few labels at x positions, the chosen one lit.
void drawChoices(const char* const* labels, const int* xs, int count, int chosen, int y) {
  // Unchosen labels are drawn at opacity 64 and the chosen one at 255. A chosen index outside
  // 0..count-1 lights none of them.
  for (int i = 0; i < count; ++i) core::drawTextFaded(1, xs[i], y, labels[i], 255, i == chosen ? 255 : 64);
}

}  // namespace

int visibleConfigRows(const ConfigRow** out, int max) {
  int n = 0;
  for (const ConfigRow& row : kConfigRows) {
    // Rows are taken in table order, which is id order. An unlock flag of -1 always lists the row,
    // and once max rows are stored the rest are skipped.
    if (n < max && (row.unlockFlag < 0 || unlocked(row.unlockFlag))) out[n++] = &row;
  }
  return n;
}

void adjustConfigRow(const ConfigRow& row, int direction) {
  switch (row.value) {
    case ConfigValue::OffOn:
    // Off/on and effects rows hold 0 or 1 in the save data int at the row's id. Either direction
    // flips it, and any other stored value becomes 0.
    case ConfigValue::Effects: option(row.id) = option(row.id) == 0 ? 1 : 0; break;
    case ConfigValue::Content:
      // Content mode is set, not toggled: right always gives 1 and left gives 0. The running mode
      // and the window title follow at once.
      core::saveData.contentMode = direction > 0 ? 1 : 0;
      core::activeContentMode = core::saveData.contentMode;
      core::applyWindowTitle();
      break;
    case ConfigValue::SeVolume:
      // The effect volume moves in steps of 4 over 0..63 and wraps. Left adds 60, which is -4
      // modulo 64, so 0 goes to 60, and 60 going right wraps to 0.
      core::saveData.seVolume = (core::saveData.seVolume + (direction > 0 ? 4 : 60)) % 64;
      core::applyEffectVolume();
      break;
    case ConfigValue::BgmVolume:
      // Music volume steps by 16 over 0..255, and left adds 240 as -16 modulo 256. For example,
      // 240 going right wraps to 0, and the new value is applied at once.
      core::saveData.bgmVolume = (core::saveData.bgmVolume + (direction > 0 ? 16 : 240)) % 256;
      core::setMusicVolume(core::saveData.bgmVolume);
      break;
    case ConfigValue::Screenshot:
      // There are three screenshot modes. Right adds 1 and left adds 2, which is -1 modulo 3, so 0
      // going left gives 2.
      core::saveData.screenshotMode = (core::saveData.screenshotMode + (direction > 0 ? 1 : 2)) % 3;
      break;
    case ConfigValue::None: break;
  }
}

void drawConfigValue(const ConfigRow& row, int y) {
  static const int kTwoX[] = {292, 356};
  static const int kThreeX[] = {292, 340, 436};
  switch (row.value) {
    case ConfigValue::OffOn: {
      const char* labels[] = {"OFF", "ON"};
      // The stored int picks the lit label: OFF at 0 and ON at 1.
      drawChoices(labels, kTwoX, 2, option(row.id), y);
      break;
    }
    case ConfigValue::Content: {
      const char* labels[] = {"ALL", "OVER18"};
      drawChoices(labels, kTwoX, 2, option(row.id), y);
      break;
    }
    case ConfigValue::Effects: {
      // These labels are converted to CP932 at draw time, unlike the plain ASCII labels of the
      // other rows.
      const char* labels[] = {core::cp932("ｼﾞﾐ"), core::cp932("ﾊﾃﾞ")};
      drawChoices(labels, kTwoX, 2, option(row.id), y);
      break;
    }
    case ConfigValue::Screenshot: {
      const char* labels[] = {"OFF", "640x480", "400x480"};
      drawChoices(labels, kThreeX, 3, option(row.id), y);
      break;
    }
    // Volumes show their step number, not the raw value: seVolume 60 shows 15, and bgmVolume 240
    // shows 15.
    case ConfigValue::SeVolume: core::drawNumber(core::saveData.seVolume / 4, 292, y, 3, 1); break;
    case ConfigValue::BgmVolume: core::drawNumber(core::saveData.bgmVolume / 16, 292, y, 3, 1); break;
    case ConfigValue::None: break;
  }
  // Leaves the blend mode at none for whatever draws next, whichever value kind was drawn.
  platform::setDrawBlendMode(platform::kBlendNone, 255);
}

}  // namespace frontend
