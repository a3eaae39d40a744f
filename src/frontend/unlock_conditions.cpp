/*
 * Decides which unlock flags a finished run earns and sets them in the save data. summariseRun
 * condenses the run state into a RunSummary, summing each scoring category over the stage rows.
 * grantUnlocks tests that summary against a fixed table of conditions and then calls
 * grantPlayTimeUnlocks, which judges only the hours played. Both functions only ever set a flag to
 * 1, so flags earned by earlier runs are never lost.
 */
#include "frontend/unlock_conditions.h"

#include "combat/scoring.h"
#include "core/run_state.h"
#include "core/save_data.h"

namespace frontend {

namespace {

// "Normal" clears count on hard as well; score attack is never a clear.
bool clearedOnNormal(const RunSummary& run) { return run.cleared && !run.scoreAttack && run.difficulty >= 1; }
// Unlike clearedOnNormal, this accepts any difficulty, easy included; only score attack and a
// continue rule it out.
bool clearedWithoutContinue(const RunSummary& run) { return run.cleared && !run.scoreAttack && !run.continued; }

}  // namespace

void grantUnlocks(const RunSummary& run) {
  struct Condition {
    int flag;
    bool earned;
  };
  // Five of the conditions below share this test; some also require a specific character value.
  const bool normalNoContinue = clearedOnNormal(run) && !run.continued;
  // clang-format off
  const Condition conditions[] = {
    {core::kUnlockBrix,        clearedOnNormal(run)},
    {core::kUnlockSolet,       normalNoContinue && run.character == 2},
    {core::kUnlockTambre,      normalNoContinue && run.character == 3},
    {core::kUnlockEwa,         clearedWithoutContinue(run)},
    {core::kUnlockHard,        run.score >= 16000000},
    {core::kUnlockEnemyScore,  run.bombBonus >= 1000000},
    {core::kUnlockEnemyGauge,  normalNoContinue},
    {core::kUnlockScreenshot,  run.shotIn >= 1600000},
    {core::kUnlockScoreTable,  run.gold >= 5000000},
    {core::kUnlockConditions,  run.medals >= 100},
    {core::kUnlockStageSelect, normalNoContinue && run.character == 0},
    {core::kUnlockCgPassword,  normalNoContinue && run.character == 1},
    {core::kUnlockSoundMode,   clearedWithoutContinue(run) && run.character == 4},
  };
  // clang-format on
  for (const Condition& c : conditions) {
    // A condition that is not met leaves its flag as it was. kUnlockConditions, kUnlockEnemyScore
    // and the other options listed in both tables can come from either one.
    if (c.earned) core::saveData.unlockFlags[c.flag] = 1;
  }
  // Called on every run, so a player who has reached an hour threshold gets those flags at the end
  // of the next run, even one that earns nothing else.
  grantPlayTimeUnlocks(run.playHours);
}

void grantPlayTimeUnlocks(int32_t playHours) {
  struct Threshold {
    int flag;
    int32_t hours;
  };
  // clang-format off
  constexpr Threshold kThresholds[] = {
    {core::kUnlockConditions,  1},
    {core::kUnlockEnemyScore,  3},
    {core::kUnlockEnemyGauge,  3},
    {core::kUnlockScreenshot,  5},
    {core::kUnlockScoreTable,  5},
    {core::kUnlockStageSelect, 10},
    {core::kUnlockSoundMode,   10},
  };
  // clang-format on
  for (const Threshold& t : kThresholds) {
    // With playHours 4, the three entries up to 3 hours are set, and the 5- and 10-hour ones are
    // left as they were.
    if (playHours >= t.hours) core::saveData.unlockFlags[t.flag] = 1;
  }
}

RunSummary summariseRun() {
  const core::RunState& r = core::runState;
  RunSummary s{};
  s.score = r.score;
  // Each stage row holds points per category, indexed by the combat score constants; the totals go
  // into 64-bit fields.
  for (int stage = 0; stage < core::kStageScoreRows; ++stage) {
    s.shotIn += core::runState.stageScores[stage][combat::kScoreShotIn];
    s.gold += core::runState.stageScores[stage][combat::kScoreGold];
    s.bombBonus += core::runState.stageScores[stage][combat::kScoreBombBonus];
  }
  s.medals = r.medalMaxCount;
  s.character = r.character;
  s.difficulty = r.difficulty;
  // Any score-attack stage above 0 marks the run as score attack, and that bars every clear
  // condition.
  s.scoreAttack = core::runState.scoreAttackStage > 0;
  // The run counts as cleared only when the boss state holds the cleared value at the moment of
  // summarising.
  s.cleared = core::runState.bossState == core::kBossStateCleared;
  s.continued = r.continuesUsed != 0;
  // Hours come from the save data rather than the run state.
  s.playHours = core::saveData.playHours;
  return s;
}

}  // namespace frontend
