// Effects: the 760-slot spawner limit, burst geometry and random draws, the
// effects option, lifetimes and the popup formats.
#include <gtest/gtest.h>

#include <string>

#include "combat/combat_fixture.h"

namespace {

using combat::BakuPool;
using combattest::px;

class CombatEffectTest : public combattest::CombatTest {
protected:
  // Steps until slot 0 is free; returns the count.
  int lifetime(int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
      combat::updateEffects();
      if (BakuPool.state[0] == 0) return n;
    }
    return -1;
  }
};

TEST_F(CombatEffectTest, SpawnersUseOnly760SlotsAndDrawNothingWhenFull) {
  for (int s = 0; s < combat::kEffectSpawnSlots - 1; ++s) BakuPool.state[s] = 2;
  combat::spawnBurst(16, 0, px(100), 8, 0, 4);  // one particle fits
  EXPECT_EQ(BakuPool.state[759], 1);
  EXPECT_EQ(combat::effectsInUse(), 760);
  const uint32_t seed = core::gameRandomState.state;
  combat::spawnBurst(16, 0, px(100), 8, 0, 4);
  combat::spawnSpark(0, 0);
  combat::spawnDebris(0, 0);
  combat::spawnEffect(0, 1, 0, 0, 6);
  combat::spawnGraze(0, 0);
  combat::spawnPopup(0, 0, 100, 1, 0, 1);
  EXPECT_EQ(core::gameRandomState.state, seed);
  EXPECT_EQ(combat::effectsInUse(), 760);
  for (int s = 760; s < 768; ++s) EXPECT_EQ(BakuPool.state[s], 0);
}

TEST_F(CombatEffectTest, BurstRingsStartAQuarterTurnOnAndDrawThreeNumbersEach) {
  // The generator's sequence from seed 1 is 41, 18467, 6334, ...
  core::seedRandom(1);
  combat::spawnBurst(16, px(10), px(100), 3, 0, 0);
  // 1024 / 3 = 341: the third particle leaves a gap of two units before the first.
  EXPECT_EQ(BakuPool.angle[0], 256);
  EXPECT_EQ(BakuPool.angle[1], 256 + 341);
  EXPECT_EQ(BakuPool.angle[2], (256 + 682) % 1024);
  // The particle sits 45 degrees further round the circle than it flies:
  // 4 x 16 x (cos, sin) of angle 384, 128 x (-0.711, 0.703) truncated.
  EXPECT_EQ(BakuPool.x[0], px(10) + 64 * -91);
  EXPECT_EQ(BakuPool.y[0], px(100) + 64 * 89);
  EXPECT_EQ(BakuPool.scale[0], 65536 + 41);
  EXPECT_EQ(BakuPool.additive[0], 18467 % 2);
  EXPECT_EQ(BakuPool.speed[0], 16 + (6334 % 16) / 4);
  EXPECT_EQ(BakuPool.delay[0], 4);
  EXPECT_EQ(BakuPool.spinRate[0], 4 * 4 - 32);  // jitter at frame counter 32 + slot 0 is 4
  EXPECT_EQ(BakuPool.state[0], 1);

  // Four draws per scattered particle, in order: delay, kind, heading, speed.
  start(1);
  core::seedRandom(1);
  combat::spawnBurst(16, 0, 0, 0, 0, 1);
  EXPECT_EQ(BakuPool.delay[0], 41 % 4);
  EXPECT_EQ(BakuPool.kind[0], 2 + 18467 % 8);
  EXPECT_EQ(BakuPool.angle[0], 6334 % 1024);
  EXPECT_EQ(BakuPool.speed[0], 32 + 26500 % 8);
  EXPECT_EQ(core::gameRandom(), 19169);  // four numbers were drawn: the fifth comes next
}

TEST_F(CombatEffectTest, ARunningParticleEndsAfterItsLastStep) {
  struct Case {
    int32_t kind;
    int frames;  // updates from creation (delay 0) to free
  } cases[] = {
      {6, 8 * 5},    // 8 steps of 5 frames (length 4)
      {7, 31 * 3},   // 31 steps of 3 frames
      {11, 6 * 5},
      {12, 25 * 5},
  };
  for (const Case& c : cases) {
    for (int showy : {1, 0}) {
      start(1);
      core::saveData.effectsEnabled = showy;
      combat::spawnEffect(0, 0, 0, px(100), c.kind);
      EXPECT_EQ(lifetime(), c.frames) << c.kind;  // the option changes the fade, not the lifetime
    }
  }
}

TEST_F(CombatEffectTest, TheQuietSettingFadesNineTimesFasterAndShowsNoPopups) {
  combat::spawnEffect(0, 0, 0, px(100), 6);
  combat::updateEffects();
  EXPECT_EQ(BakuPool.alpha[0], 255 - 8);
  start(1);
  core::saveData.effectsEnabled = 0;
  combat::spawnEffect(0, 0, 0, px(100), 6);
  combat::updateEffects();
  EXPECT_EQ(BakuPool.alpha[0], 255 - 72);
  combat::spawnPopup(0, 0, 5, 1, 0, 0);
  EXPECT_EQ(combat::effectsInUse(), 1);

  // A smoke puff is held at scale 40000 while pending, then grows.
  start(1);
  combat::spawnEffect(0, 0, 0, px(100), 12);
  combat::updateEffects();
  EXPECT_EQ(BakuPool.scale[0], 40000 + 8);
}

TEST_F(CombatEffectTest, AReusedSlotStartsLikeAFreshOne) {
  // A ring particle sets spin, tick base and growth age; a spark later made in
  // the same slot inherits none of them.
  combat::spawnBurst(16, 0, px(100), 1, 0, 0);
  for (int i = 0; i < 6; ++i) combat::updateEffects();
  ASSERT_NE(BakuPool.spinRate[0], 0);
  ASSERT_GT(BakuPool.growAge[0], 0);
  BakuPool.state[0] = 0;
  combat::spawnSpark(0, px(100));
  EXPECT_EQ(BakuPool.spinRate[0], 0);
  EXPECT_EQ(BakuPool.tickBase[0], 0);
  EXPECT_EQ(BakuPool.growAge[0], 0);
  EXPECT_EQ(BakuPool.animSteps[0], 0);
}

TEST_F(CombatEffectTest, PopupsDriftRightAfterThirtyFramesAndEndAfter120) {
  combat::spawnPopup(px(10), px(100), 1234, 1, 0, 1);
  EXPECT_EQ(BakuPool.gfxSet[0], 1);
  for (int i = 0; i < 31; ++i) combat::updateEffects();
  EXPECT_EQ(BakuPool.x[0], px(10));
  combat::updateEffects();
  EXPECT_EQ(BakuPool.x[0], px(10) + 128);
  EXPECT_EQ(BakuPool.alpha[0], 253);  // fading since age 31
  EXPECT_EQ(lifetime(), 121 - 32);

  struct Case {
    int32_t value, format;
    const char* text;
  } cases[] = {{42, 0, "    42"}, {42, 1, "+   42"}, {7, 2, "X  7"}, {123456, 3, "123456"}};
  for (const Case& c : cases) {
    char text[32];
    combat::formatPopup(text, sizeof text, c.value, c.format);
    EXPECT_EQ(std::string(text), c.text);
  }
}

}  // namespace
