// The bomb dropper: kind 102 drops in after its start delay, follows the
// ship's x at 128 pixels for 300 frames scattering eight kind 482 bombs every
// 64 frames, then climbs away firing rings.
//
// `active`: 0 start delay, 1 the approach (60 frames), 2 bombing (300
// frames), 3 leaving.
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/birth.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;

using core::kPx;
constexpr int32_t kBombs = 8;
constexpr int32_t kBombHp = 20;

void bombDropperInit(int s) {
  setStartDelay(s);
}

// Eight bombs thrown at scattered angles (the jitter of the frame and the
// seven after it), each at speed 1 so the bomb's own start gives the throw.
void dropBombs(int s) {
  const TekiPoolT& t = TekiPool;
  for (int32_t i = 0; i < kBombs; ++i) {
    const int32_t angle = core::jitterAt(core::frameCounter + i) * 32;
    createProjectileEnemy(angle, t.x[s], t.y[s], 1, kDroppedBomb, 0, kBombHp);
  }
}

// A ring of 64 bullets whose speeds rise and fall around it (16 .. 24).
void fireRing(int s) {
  const TekiPoolT& t = TekiPool;
  for (int32_t n = 0; n < 64; ++n) {
    const int32_t wave = 2 * (n % 8) - 8;
    combat::fireBullet({.angle = 16 * n, .x = t.x[s], .y = t.y[s], .speed = 16 + (wave < 0 ? -wave : wave), .kind = 1});
  }
}

void bombDropperRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  t.drawAngle[s] = 0;
  if (!startDelayDone(s, true)) return;
  const Point centre{t.x[s], t.y[s]};
  switch (t.active[s]) {
    case 1:
      steerTowardX(s, playerX(player), 16, 8);
      steerTowardY(s, 128 * kPx, 6144, 128);
      endPhaseAfter(s, 60);
      break;
    case 2:
      steerTowardX(s, playerX(player), 16, 8);
      steerTowardY(s, 128 * kPx, 1024, 64);
      if (tickFireTimer(s, 64) == 0 && !holdsFire(player, 64, centre)) {
        core::playEffect(core::kSeShot03);
        dropBombs(s);
      }
      endPhaseAfter(s, 300);
      break;
    default:
      if (tickFireTimer(s, 64) == 0 && !holdsFire(player, 128, centre)) {
        core::playEffect(core::kSeShot01);
        fireRing(s);
      }
      steerTowardX(s, playerX(player), 16, 8);
      steerTowardY(s, -160 * kPx, 2048, 64);
      break;
  }
  moveByVelocity(s);
  if (t.active[s] == 3) leaveWithGroupWhen(s, t.y[s] < (world::stageRecord.values.stageTop - 128) * kPx);
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(bomb_dropper) {
  registry.add(kBombDropper, {.stats = {.hp = 400, .score = 5000, .halfH = 64, .hitClass = 10, .drops = 2,
                                        .dropPower = 1, .deathSound = 12, .startY = -160},
                              .birth = {.onMap = true},
                              .init = bombDropperInit, .run = bombDropperRun, .die = dieFallingQuietFor<60>});
}
