// The hover gunners: kind 54 drops in after its start delay, hovers high
// beside the ship firing single shots from a long gun, then climbs away; kind
// 124 hovers the same way firing five-way fans from two guns, and sinks off
// the bottom firing rings.
//
// `active`: 0 start delay, 1 the approach (60 frames), 2 the attack (480
// frames), 3 leaving.
#include <initializer_list>

#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "world/stage_state.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;

using core::kPx;
constexpr int32_t kApproachFrames = 60;
constexpr int32_t kAttackFrames = 480;

void initHoverGunner(int s) {
  setStartDelay(s);
}

// The hover of the attack: 128 pixels to the side of the ship, 320 above it.
void hoverBesidePlayer(int s, const PlayerPoolT& player) {
  const int32_t side = core::signOf(TekiPool.x[s] + 1);
  steerTowardX(s, playerX(player) + 128 * kPx * side, 1024, 64);
  steerTowardY(s, core::clampInt(playerY(player) - 320 * kPx, 64 * kPx, 400 * kPx), 2048, 64);
}

// Kind 54's attack: a single kind 6 shot from the gun tip every 16 frames in
// the first half of each 256-frame cycle.
void hoverGunnerAttack(int s, const PlayerPoolT& player) {
  if (!fireCycle(s, 256, 16, 0, 128)) return;
  const Point gun = gunAt(s, TekiPool.angle[s], 60);
  if (holdsFire(player, 64, gun)) return;
  core::playEffect(core::kSeShot05);
  combat::fireBullet({.angle = TekiPool.angle[s], .x = gun.x, .y = gun.y, .speed = 48, .kind = 6});
}

// Kind 124's attack: every 64 frames two five-way fans of kind 1 bullets.
void ringHoverGunnerAttack(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (tickFireTimer(s, 64) != 0 || holdsFire(player, 64, {t.x[s], t.y[s]})) return;
  core::playEffect(core::kSeShot03);
  for (int32_t turn : {-128, 128}) fireFan(gunAt(s, t.angle[s] + turn, 60), t.angle[s], 48, 5, 32, 1);
}

// Kind 124 leaving: a ring of 64 staggered bullets every 64 frames.
void ringHoverGunnerRing(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (tickFireTimer(s, 64) != 0 || holdsFire(player, 128, {t.x[s], t.y[s]})) return;
  core::playEffect(core::kSeShot01);
  for (int32_t n = 0; n < 64; ++n) {
    combat::fireBullet(
        {.angle = 16 * n, .x = t.x[s], .y = t.y[s], .speed = 16 + 2 * (n % 8), .kind = 1, .delay = 4 * (n % 16)});
  }
}

struct HoverTraits {
  int32_t turn;             // turns toward the ship by this much a frame
  void (*attack)(int, const PlayerPoolT&);
  void (*leaving)(int, const PlayerPoolT&);  // fire while leaving, or nullptr
  int32_t leaveTargetY;     // pixels
};

constexpr HoverTraits kLongGun{2, hoverGunnerAttack, nullptr, -640};
constexpr HoverTraits kFanGun{1, ringHoverGunnerAttack, ringHoverGunnerRing, 640};

void runHoverGunner(int s, const PlayerPoolT& player, const HoverTraits& traits) {
  TekiPoolT& t = TekiPool;
  turnTowardPlayer(s, player, traits.turn);
  t.drawAngle[s] = wrapAngle(t.angle[s] + 256);
  animateFrames(s, 2, 4);
  if (!startDelayDone(s, true)) return;
  switch (t.active[s]) {
    case 1:
      steerTowardX(s, playerX(player), 16, 8);
      steerTowardY(s, 128 * kPx, 4096, 128);
      endPhaseAfter(s, kApproachFrames);
      break;
    case 2:
      hoverBesidePlayer(s, player);
      traits.attack(s, player);
      endPhaseAfter(s, kAttackFrames);
      break;
    default:
      if (traits.leaving != nullptr) traits.leaving(s, player);
      steerTowardX(s, playerX(player), 16, 8);
      steerTowardY(s, traits.leaveTargetY * kPx, 2048, 64);
      break;
  }
  moveByVelocity(s);
  if (t.active[s] != 3) return;
  const world::StageValues& b = world::stageRecord.values;
  if (traits.leaveTargetY < 0) {
    if (t.y[s] < (b.stageTop - 128) * kPx) freeEnemy(s);
  } else {
    leaveWithGroupWhen(s, t.y[s] > (b.stageBottom + 128) * kPx);
  }
}

void hoverGunnerRun(int s, PlayerPoolT& player) { runHoverGunner(s, player, kLongGun); }
void ringHoverGunnerRun(int s, PlayerPoolT& player) { runHoverGunner(s, player, kFanGun); }

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(hover_gunners) {
  registry.add(kHoverGunner, {.stats = {.hp = 50, .score = 3000, .halfH = 64, .hitClass = 10, .drops = 1,
                                        .deathSound = 12, .startY = -160},
                              .birth = {.onMap = true},
                              .init = initHoverGunner, .run = hoverGunnerRun, .die = dieFallingQuietFor<60>});
  registry.add(kRingHoverGunner, {.stats = {.hp = 300, .score = 5000, .halfH = 64, .hitClass = 10, .drops = 8,
                                            .dropPower = 1, .deathSound = 12, .startY = -160},
                                  .birth = {.onMap = true},
                                  .init = initHoverGunner, .run = ringHoverGunnerRun, .die = dieFallingQuietFor<60>});
}
