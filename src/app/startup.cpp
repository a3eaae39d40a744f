#include "app/startup.h"

#include "app/main_loop.h"
#include "core/cp932_text.h"
#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "platform/archive_key.h"
#include "platform/platform.h"
#include "records/online_ranking.h"
#include "records/ranking_file.h"

namespace app {

namespace {

// The start-up question. No: a resizable window at scale 1.0; any other
// answer keeps full screen.
bool askFullScreen() {
  const int answer = platform::messageBox(core::cp932("フルスクリーンで起動しますか？"), core::cp932("Velmora４"),
                                          platform::kMessageYesNoQuestion);
  // Closing the box, or SIGINT / SIGTERM while it is open, ends the program as
  // Escape does, before any window opens.
  if (platform::quitRequested()) platform::exitProgram(0);
  return answer != platform::kAnswerNo;
}

}  // namespace

int startUp(core::ScreenChoice screen) {
  // The one place the display mode is chosen before the window opens; the
  // command line may have answered the question already.
  platform::setFullScreen(screen == core::ScreenChoice::Ask ? askFullScreen()
                                                            : screen == core::ScreenChoice::FullScreen);
  platform::setWindowTitle(core::cp932("Velmora４ Quorvanne"));
  if (platform::init() != 0) return -1;
  // The platform's screen is always 640 x 480; clip to all of it.
  platform::setDrawArea(0, 0, platform::kScreenWidth, platform::kScreenHeight);
  // A resource folder may instead be one archive file beside it ("data.dat").
  platform::enableArchives("dat", platform::archive::buildKeyString());

  core::copyStageSequence();

  core::activeContentMode = 0;
  core::applyWindowTitle();
  core::loadBitmapFonts();
  core::showSplash();

  core::loadSoundEffects();
  core::loadMusicTable();

  core::loadCommonGraphics();
  records::loadOnlineSettings();
  records::loadRanking();

  core::menuCursorSound = core::kSeHit;
  core::menuConfirmSound = core::kSeGet1;

  core::applyEffectVolume();
  platform::setFontSize(24);
  core::buildTrigTables();

  // The object pools take their capacities from core/run_state.h as they are built.
  core::runState.fieldWidth = 400;

  core::loadSaveData();
  core::activeContentMode = core::saveData.contentMode;
  core::applyWindowTitle();

  core::loadKeyConfig();

  core::liveSeVolume = core::saveData.seVolume;
  core::liveMusicVolume = core::saveData.bgmVolume;
  core::applyEffectVolume();
  core::setMusicVolume(core::liveMusicVolume);

  platform::clearDrawScreen();
  return 0;
}

int runGame(core::ScreenChoice screen) {
  if (startUp(screen) != 0) return -1;
  runScreenLoop();
}

}  // namespace app
