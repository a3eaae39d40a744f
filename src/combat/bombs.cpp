#include "combat/bombs.h"

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/screen_shake.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "world/enemy_slots.h"

namespace combat {

using core::kPx;

namespace {

constexpr int32_t kShakeEvery = 20;
constexpr int32_t kBurstEvery = 4;
constexpr int32_t kMaxEnemyScore = 10000000;

// Every active enemy that shots can hit loses a thousandth of its hit points
// plus one, and a two hundred and fiftieth of its score.
void drainEnemies() {
  world::TekiPoolT& t = world::TekiPool;
  const int32_t enemies = world::TekiPool.capacity;
  for (int e = 0; e < enemies; ++e) {
    if (t.state[e] != world::kEnemyActive || t.hitClass[e] == 1) continue;
    t.hp[e] = t.hp[e] - t.hp[e] / 1000 - 1;
    t.score[e] = core::clampInt(t.score[e] - t.score[e] / 250, 0, kMaxEnemyScore);
    t.flash[e] = 64;
    if (t.hp[e] >= 0) continue;
    // Killed by a bomb: no score, no items, no cancel.
    t.score[e] = 0;
    t.state[e] = world::kEnemyDying;
    t.phase[e] = 0;
    t.deathTimer[e] = 0;
    t.flash[e] = 64;
    spawnBurst(16, t.x[e], t.y[e], 8, 0, 4);
  }
}

}  // namespace

int bombBurstSound(int32_t pick) {
  // One burst in four stays silent: the bursts come every fourth frame, and
  // the gaps keep the bomb's roar from turning into one flat noise.
  static const int kSounds[4] = {-1, core::kSeBom1, core::kSeBom2, core::kSeBom3};
  return kSounds[pick & 3];
}

void startBomb(int32_t bombTimer, int32_t invulnTimer) {
  PlayerPool.bombActive[kShipSlot] = 1;
  PlayerPool.bombTimer[kShipSlot] = bombTimer;
  --core::runState.bombs;
  ++core::runState.bombsUsedStage;
  ++core::runState.bombsUsedTotal;
  core::runState.invulnTimer = invulnTimer;
}

void bombFrame(PlayerPoolT& player) {
  int32_t& timer = player.bombTimer[kShipSlot];
  // The rest of the frame still runs on the frame the bomb ends.
  if (--timer < 0) player.bombActive[kShipSlot] = 0;
  if (timer >= 0 && timer % kShakeEvery == 0) startScreenShake(kShakeEvery);
  vanishLiveBullets();
  drainEnemies();
  if (timer >= 0 && timer % kBurstEvery == 0) {
    const int32_t x = player.x[kShipSlot] + (core::gameRandom() % 400 - 200) * kPx;
    const int32_t y = core::gameRandom() % 480 * kPx;
    spawnBurst(32, x, y, 16, 13, 0);
    const int sound = bombBurstSound(core::gameRandom() % 4);
    if (sound >= 0) core::playEffect(sound);
  }
}

}  // namespace combat
