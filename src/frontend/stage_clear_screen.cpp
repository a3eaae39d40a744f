/*
 * Closes a cleared stage. It computes and pays the clear bonus, runs the tally through the shared
 * loop, and may show the stage-clear picture and the mid-game story. It then advances the route.
 * The bonus is stored in file-level shownBonus because drawTally is called with no arguments. The
 * order matters: the bonus is paid before the tally draws it, and stageNumber is incremented
 * before routeEntry reads the next entry. The run is marked over when the route returns its end
 * value.
 */
#include "frontend/stage_clear_screen.h"

#include <cstdint>

#include "combat/player_pool.h"
#include "combat/scoring.h"
#include "core/cp932_text.h"
#include "core/fixed_math.h"
#include "core/frame_pacing.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"
#include "frontend/result_backdrop.h"
#include "frontend/stage_clear_picture.h"
#include "frontend/story_scene.h"
#include "platform/platform.h"
#include "world/stage_state.h"

namespace frontend {

namespace {

constexpr int32_t kLivesBonus = 10000;
constexpr int32_t kBombsBonus = 5000;
constexpr int32_t kNoBombBonus = 500000;
constexpr int kTallyFrames = 420;
constexpr int kAllClearFrames = 180;

// The bonus of the clear being shown (the tally draws it every frame).
ClearBonus shownBonus;

// Holds the row index within stageScores, so a stage number outside the table reads row 0 or the
// last row.
int32_t stageRow() { return core::clampInt(core::runState.stageNumber, 0, core::kStageScoreRows - 1); }

void drawTally() {
  const core::RunState& r = core::runState;
  drawResultBackdrop();
  core::drawNumber(r.stageNumber, 152, 0, 2, 2);
  core::drawText(2, 152, 0, core::cp932("    ﾒﾝ ｸﾘｱ!!"));

  core::drawText(1, 134, 84, core::cp932("ﾊｰﾄ   * 10000 ="));
  core::drawNumber(combat::PlayerPool.lives[combat::kShipSlot], 134, 84, 5, 1);
  core::drawNumber(shownBonus.lives, 134, 84, 21, 1);
  core::drawText(1, 134, 104, core::cp932("ﾎﾞﾑ   *  5000 ="));
  core::drawNumber(r.bombs, 134, 104, 5, 1);
  core::drawNumber(shownBonus.bombs, 134, 104, 21, 1);
  if (shownBonus.noBomb != 0) core::drawText(1, 134, 124, core::cp932("ﾉｰﾎﾞﾑ!! + 500000"));
  core::drawText(1, 134, 164, core::cp932("ｺﾞｳｹｲ"));
  core::drawNumber(shownBonus.total(), 134, 164, 21, 1);

  static const char* const kLabels[core::kScoreCategories] = {
      core::cp932("ｳﾁｺﾐ     "), core::cp932("ｷﾝｶｲ     "), core::cp932("ﾃｷﾊｶｲ    "),
      core::cp932("ｸﾝｼｮｳ    "), core::cp932("ﾎﾞﾑﾎﾞｰﾅｽ "), core::cp932("ｸﾘｱﾎﾞｰﾅｽ "),
  };
  const int32_t* row = core::runState.stageScores[stageRow()];
  for (int j = 0; j < core::kScoreCategories; ++j) {
    core::drawText(1, 134, 224 + 20 * j, kLabels[j]);
    core::drawNumber(row[j], 274, 224 + 20 * j, 7, 1);
  }
  core::drawText(1, 134, 364, core::cp932("ｽｺｱ      "));
  core::drawNumber(combat::stageScoreTotal(stageRow()), 274, 364, 7, 1);
  core::drawNumber(r.score, 274, 404, 7, 1);
}

void drawAllClear() {
  drawResultBackdrop();
  core::drawText(2, 152, 48, core::cp932("ｾﾞﾝﾒﾝｸﾘｱｰﾀﾞｯ"));
}

// The route's entry for stage number n (1-based), 99 past its end.
int32_t routeEntry(int32_t stageNumber) {
  const int32_t row = core::runState.scoreAttackStage;
  const int32_t column = stageNumber - 1;
  if (row < 0 || row >= core::kSequenceRows || column < 0 || column >= core::kSequenceColumns) {
    return core::kSequenceEnd;
  }
  return core::StageSequence[row][column];
}

}  // namespace

int32_t ClearBonus::total() const { return combat::saturatedSum(int64_t{lives} + bombs + noBomb); }

// Each product is taken in 64 bits and saturated. For example, 3 lives, 2 bombs and no bomb used
// give 30000, 10000 and 500000, for a total of 540000.
ClearBonus clearBonusFor(int32_t lives, int32_t bombs, int32_t bombsUsedStage) {
  // A debug run's lives key can hold more lives than the bonus fits in 32 bits.
  return {combat::saturatedSum(int64_t{lives} * kLivesBonus), combat::saturatedSum(int64_t{bombs} * kBombsBonus),
          bombsUsedStage == 0 ? kNoBombBonus : 0};
}

void payClearBonus(const ClearBonus& bonus) {
  // Three separate gains rather than one sum, so each part is credited on its own.
  combat::addScoreGain(combat::kScoreClearBonus, bonus.lives);
  combat::addScoreGain(combat::kScoreClearBonus, bonus.bombs);
  combat::addScoreGain(combat::kScoreClearBonus, bonus.noBomb);
}

void stageClearScreen() {
  core::RunState& r = core::runState;
  core::playMusic(core::kMusicClear);
  shownBonus = clearBonusFor(combat::PlayerPool.lives[combat::kShipSlot], r.bombs, r.bombsUsedStage);
  payClearBonus(shownBonus);
  runTallyFrames(kTallyFrames, drawTally);
  platform::stopSound(core::currentMusic);

  // Stored replays never show the picture or the story. The picture also needs content mode 1,
  // easy or normal, and no continues used.
  const bool story = core::runState.replayPlayback == 0 && core::saveData.storyEnabled != 0;
  if (story && core::activeContentMode == 1 && (r.difficulty == 0 || r.difficulty == 1) && r.continuesUsed == 0) {
    frontend::showStageClearPicture(r.difficulty);
  }
  const int32_t charType = combat::PlayerPool.charType[combat::kShipSlot];
  // After stage 4, character type 0 or 1 plays story scene 1 or 2. storyScene is a pointer, so
  // whatever function it holds runs here.
  if (story && r.stageNumber == 4 && (charType == 0 || charType == 1)) {
    core::playMusic(core::kMusicStory);
    storyScene(charType + 1);
  }

  // Stops whatever music is current after the optional story, so the next stage does not start
  // with it still playing.
  platform::stopSound(core::currentMusic);
  r.stageNumber += 1;
  // routeEntry gives kSequenceEnd both for an index outside StageSequence and for the table's own
  // end marker. Either one ends the run, and currentStageId takes that value too.
  const int32_t next = routeEntry(r.stageNumber);
  if (next == core::kSequenceEnd) {
    if (core::runState.scoreAttackStage == 0) allClearScreen();
    world::stageRecord.state.stageExit = 1;
    core::runState.runOver = 1;
  }
  core::runState.currentStageId = next;
}

void allClearScreen() {
  // Set before the 180 frames are drawn. No input can cut the frames short.
  core::runState.allClearFlag = 1;
  for (int frame = 0; frame < kAllClearFrames; ++frame) {
    drawAllClear();
    core::endFrame();
  }
}

}  // namespace frontend
