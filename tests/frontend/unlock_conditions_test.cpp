// Which flags a finished run earns.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/save_data.h"
#include "frontend/unlock_conditions.h"

namespace {

using frontend::RunSummary;

// Builds a cleared run; every field not set here stays zero.
RunSummary clear(int character, int difficulty, bool continued) {
  RunSummary r{};
  r.character = character;
  r.difficulty = difficulty;
  r.cleared = true;
  r.continued = continued;
  return r;
}

std::vector<int> earned(const RunSummary& run) {
  // Resetting the save data first means only flags granted by this run are collected.
  core::resetSaveData();
  frontend::grantUnlocks(run);
  std::vector<int> flags;
  for (int f = 0; f < core::kUnlockFlags; ++f) {
    if (core::saveData.unlockFlags[f] == 1) flags.push_back(f);
  }
  return flags;
}

// Without a clear, score thresholds give 4, 7, 8 and 9. On normal or hard, a no-continue clear
// adds 3, 6 and a flag that depends on the character. A score-attack run earns nothing even when
// marked cleared.
TEST(UnlockConditions, FlagsARunEarns) {
  RunSummary lost{};
  lost.score = 16000000;
  lost.bombBonus = 999999;
  lost.shotIn = 1600000;
  lost.gold = 5000000;
  lost.medals = 100;
  RunSummary scoreAttack = clear(0, 1, false);
  scoreAttack.scoreAttack = true;
  const struct {
    const char* name;
    RunSummary run;
    std::vector<int> flags;
  } cases[] = {
      {"nothing for a lost run", RunSummary{}, {}},
      {"thresholds without a clear", lost, {4, 7, 8, 9}},
      {"easy clear with a continue", clear(1, 0, true), {}},
      {"easy clear without continue", clear(4, 0, false), {3, 12}},
      {"normal clear with a continue", clear(0, 1, true), {0}},
      {"normal, PELLAND, no continue", clear(0, 1, false), {0, 3, 6, 10}},
      {"normal, IVO, no continue", clear(1, 1, false), {0, 3, 6, 11}},
      {"hard, BRIX, no continue", clear(2, 2, false), {0, 1, 3, 6}},
      {"normal, SOLET, no continue", clear(3, 1, false), {0, 2, 3, 6}},
      {"score attack is no clear", scoreAttack, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(earned(c.run), c.flags) << c.name;
}

// The hours thresholds in these cases: 1 gives 9, 3 adds 5 and 6, 5 adds 7 and 8, and 10 adds 10
// and 12.
TEST(UnlockConditions, PlayTimeThresholds) {
  const struct {
    int32_t hours;
    std::vector<int> flags;
  } cases[] = {
      {0, {}},
      {1, {9}},
      {2, {9}},
      {3, {5, 6, 9}},
      {5, {5, 6, 7, 8, 9}},
      {9, {5, 6, 7, 8, 9}},
      {10, {5, 6, 7, 8, 9, 10, 12}},
  };
  for (const auto& c : cases) {
    RunSummary lost{};
    lost.playHours = c.hours;
    EXPECT_EQ(earned(lost), c.flags) << c.hours << " hours";
  }
}

TEST(UnlockConditions, FlagsStaySet) {
  // grantUnlocks with an empty run must leave an already-set flag at 1, so flags are never taken
  // back.
  core::resetSaveData();
  core::saveData.unlockFlags[5] = 1;
  frontend::grantUnlocks(RunSummary{});
  EXPECT_EQ(core::saveData.unlockFlags[5], 1);
}

}  // namespace
