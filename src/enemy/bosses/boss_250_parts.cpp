// The parts of the third stage boss (kind 250; the body is in boss_250.cpp).
//
// Early parts: two shoulders 251 each with a swinging arm 252 that carries
// three small guns 255, and a chain of six links 253 hanging under the body
// with a gun 254 at its end. Later parts: two pillars 256, each whipping
// three chains of four links 257 (the chain's tip fires its chain's own
// volley), and two pylons 259 with a sweeping gun 260, all coming down from
// above. Pillars and pylons fly to a station beside the body and
// report kThirdAtStation there; a pillar opens once its three chains are gone.
//
// Links count down through `spin` (each link makes the next until 0); the
// links of a pillar keep their chain number in workF. k = 2 x mirror - 1
// picks a part's side (-1 left, +1 right).
#include <cstdlib>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/birth.h"
#include "enemy/bosses/boss_250_parts.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;
using core::CosTable;
using core::SinTable;

using core::kPx;

// The early parts hold their hit points while the body makes its entrance
// (241 + 240 frames), so nothing falls before the fight starts.
constexpr int32_t kEntranceFrames = 481;

// Counts the part's running frames in `ticks`; true once the entrance is
// over, refilling its hit points until then.
bool entranceOver(int s) {
  TekiPoolT& t = TekiPool;
  if (++t.ticks[s] > kEntranceFrames) return true;
  refillBossHp(s);
  return false;
}

// A link hangs `pixels` out from its maker along `angle`, which it also
// faces with.
void hangFrom(int s, int maker, int32_t angle, int32_t pixels) {
  TekiPoolT& t = TekiPool;
  t.angle[s] = wrapAngle(angle);
  t.drawAngle[s] = wrapAngle(angle - 256);
  placeAt(s, pointAlong(t.x[maker], t.y[maker], t.angle[s], pixels * 8));
}

// A swing of +-64 steps with the part's ticks; `lag` delays it down a chain.
int32_t swing(int s, int32_t speed, int32_t lag) { return SinTable[wrapAngle(speed * TekiPool.ticks[s] - lag)] / 2; }

void partDie(int s) { dieFalling(s, 90); }

// ---------------------------------------------------------------------------
// Kind 251: a shoulder beside the body, armour that never opens; it carries
// the arm 252.

void shoulderInit(int s) { createChild(1, s, kThirdBossArm, 0, 0); }

void shoulderRun(int s, PlayerPoolT&) {
  if (partDiesWithParent(s)) return;
  const int body = TekiPool.parent[s];
  placeAt(s, {TekiPool.x[body] + 88 * partSide(s) * kPx, TekiPool.y[body] - 8 * kPx});
}

// Kind 252: the arm hanging from the shoulder, swinging slowly, with its
// three guns 255 mounted down its length (pixels below the arm's centre).
constexpr int32_t kArmGunDrops[] = {168, 168, 340};

void armInit(int s) {
  for (int i = 0; i < 3; ++i) attachChild(s, i, kThirdBossArmGun, {0, kArmGunDrops[i]});
}

void armRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  ++t.ticks[s];
  hangFrom(s, t.parent[s], 256 + partSide(s) * swing(s, 3, 0) / 2, 96);
}

// Kind 255: a gun on the arm, its anchor measured from the shoulder along
// the arm; short aimed bursts once the entrance is over.
void armGunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int arm = t.parent[s];
  const int shoulder = t.parent[arm];
  const Point along = pointAlong(t.x[shoulder], t.y[shoulder], t.angle[arm], t.anchorY[s] / 128);
  placeAt(s, pointAlong(along.x, along.y, wrapAngle(t.angle[arm] - 256), t.anchorX[s] / 128));
  t.angle[s] = aimAtPlayer(player, t.x[s], t.y[s]);
  t.drawAngle[s] = t.angle[s];
  if (!entranceOver(s) || !fireCycle(s, 96, 16, (4 * t.childIndex[s]) % 16, 48)) return;
  fireBullet({.angle = t.angle[s], .x = t.x[s], .y = t.y[s], .speed = 16, .kind = 1, .forced = 0});
}

void armGunDie(int s) { dieFalling(s, 30); }

// ---------------------------------------------------------------------------
// Kinds 253 and 254: the chain under the body, six links whipping from side
// to side with a slow gun at the end. Its first link is the body's way in.

void chainLinkAsChild(int s, int maker, int32_t) { TekiPool.spin[s] = TekiPool.spin[maker] - 1; }

void chainLinkInit(int s) {
  const bool last = TekiPool.spin[s] < 1;
  createChild(1, s, last ? kThirdBossChainGun : kThirdBossChain, 0, 0);
}

void chainLinkRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  entranceOver(s);
  const int32_t depth = 5 - t.spin[s];  // 0 for the link on the body
  hangFrom(s, t.parent[s], 256 + swing(s, 4, 48 * depth), depth == 0 ? 100 : 26);
}

void chainGunRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int link = t.parent[s];
  hangFrom(s, link, t.angle[link], 28);
  if (!entranceOver(s) || tickFireTimer(s, 60) % 12 != 0) return;
  if (holdsFire(player, 32, {t.x[s], t.y[s]})) return;
  for (const int32_t d : {-48, 0, 48})
    fireBullet({.angle = wrapAngle(t.angle[s] + d), .x = t.x[s], .y = t.y[s], .speed = 8, .kind = 4, .forced = 0});
}

// ---------------------------------------------------------------------------
// Pillars and pylons: made at their start points, they wait a second, fly to
// a station beside the body, lock there (a clang and a shower of debris) and
// report kThirdAtStation 20 frames later, from then on riding with the body.

enum StationStep : int32_t { kWaiting = 0, kFlyingIn = 1, kLocking = 2 };
constexpr int32_t kSettleRange = 64 * kPx;

void standAtStation(int s, Point station) {
  TekiPoolT& t = TekiPool;
  switch (t.active[s]) {
    case kWaiting:
      waitedFrames(s, 60);
      break;
    case kFlyingIn: {
      steerTowardX(s, station.x, 4096, 256);
      steerTowardY(s, station.y, 4096, 256);
      int32_t dx = t.x[s] - station.x;
      int32_t dy = t.y[s] - station.y;
      // Full-speed steering can circle the station for ever without coming
      // within 16 pixels on both axes at once (and the fight would never
      // open), so close in the part glides an eighth of the way each frame.
      if (std::abs(dx) < kSettleRange && std::abs(dy) < kSettleRange) {
        t.vx[s] = -dx / 8;
        t.vy[s] = -dy / 8;
      }
      moveByVelocity(s);
      dx = t.x[s] - station.x;
      dy = t.y[s] - station.y;
      if (dx > 16 * kPx || dx < -16 * kPx || dy > 16 * kPx || dy < -16 * kPx) break;
      t.active[s] = kLocking;
      t.timer[s] = 0;
      t.vx[s] = 0;
      t.vy[s] = 0;
      core::playEffect(core::kSeMt1);
      for (int i = 0; i < 32; ++i) combat::spawnDebris(t.x[s], t.y[s]);
      break;
    }
    default:
      placeAt(s, station);
      if (t.active[s] == kLocking && ++t.timer[s] >= 20) t.active[s] = kThirdAtStation;
      break;
  }
}

// Beside the body: dx, dy pixels, mirrored by the part's side.
Point station(int s, int32_t dx, int32_t dy) {
  const int body = TekiPool.parent[s];
  return {TekiPool.x[body] + dx * partSide(s) * kPx, TekiPool.y[body] + dy * kPx};
}

// Kind 256: a pillar, coming down from above the screen to stand 160 pixels
// out at the body's flank. Immune while any of its three chains still hangs.
// Not from below: the chains' fans would sweep up through the ship's space
// and could carry it above the body, where nothing below can be reached and
// the body, which follows the ship, keeps it shut in.
void pillarAsChild(int s, int maker, int32_t cidx) {
  TekiPool.x[s] = TekiPool.x[maker] + (512 * cidx - 1792) * kPx;
  TekiPool.y[s] = -224 * kPx;  // its chains hang out of sight above the screen too
}

void pillarInit(int s) {
  TekiPool.spin[s] = 4;  // the chains' first links take their numbers from this
  for (int c = 0; c < 3; ++c) createChild(1, s, kThirdBossPillarChain, c, 0);
}

void pillarRun(int s, PlayerPoolT&) {
  if (partDiesWithParent(s)) return;
  standAtStation(s, station(s, 160, 40));
  if (TekiPool.active[s] != kThirdAtStation) return;
  exposeWhen(s, !partRunning(s, 0) && !partRunning(s, 1) && !partRunning(s, 2), 10);
}

// Kind 257: a link of a pillar's chain. The three chains fan out below the
// pillar and whip; the tip of each (spin 0) fires its chain's volley at the
// ship once the pillar stands: chain 0 a line of eight, chain 1 a fan of
// eight, chain 2 a stream of eight.
void pillarChainAsChild(int s, int maker, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  const int32_t sp = t.spin[maker];
  t.spin[s] = sp - 1;
  t.workF[s] = sp >= 4 ? cidx : t.workF[maker];
}

void pillarChainInit(int s) {
  if (TekiPool.spin[s] > 0) createChild(1, s, kThirdBossPillarChain, 0, 0);
}

void chainTipVolley(int s, const PlayerPoolT& player) {
  const TekiPoolT& t = TekiPool;
  const int32_t x = t.x[s];
  const int32_t y = t.y[s];
  const int32_t aim = aimAtPlayer(player, x, y);
  for (int32_t i = 0; i < 8; ++i) {
    switch (t.workF[s]) {
      case 0:
        fireBullet({.angle = aim, .x = x, .y = y, .speed = 16 + 4 * i, .kind = 1, .forced = 0});
        break;
      case 1:
        fireBullet({.angle = wrapAngle(aim + 24 * i - 84), .x = x, .y = y, .speed = 20 + 4 * (i % 2), .kind = 4});
        break;
      default:
        fireBullet({.angle = aim, .x = x, .y = y, .speed = 12 + 3 * i, .kind = 5, .delay = 3 * i});
        break;
    }
  }
}

void pillarChainRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int maker = t.parent[s];
  const int32_t k = partSide(s);
  const int32_t chain = t.workF[s];
  const int32_t depth = 3 - t.spin[s];
  t.active[s] = t.active[maker];  // the pillar's station step runs down the chain
  ++t.ticks[s];
  const int32_t base = 256 - k * 128 * (chain - 1);
  hangFrom(s, maker, base + k * swing(s, 6, 64 * depth - 200 * chain), depth == 0 ? 40 : 24);
  if (t.spin[s] != 0 || t.active[s] != kThirdAtStation) return;
  if (tickFireTimer(s, 160) != 40 * chain + 20 || holdsFire(player, 32, {t.x[s], t.y[s]})) return;
  chainTipVolley(s, player);
}

// Kind 259: a pylon, coming down from above to stand 120 pixels out, over
// the body's shoulder line; hittable all the way.
void pylonAsChild(int s, int maker, int32_t cidx) {
  TekiPool.x[s] = TekiPool.x[maker] + (256 * cidx - 1408) * kPx;
  TekiPool.y[s] = -128 * kPx;
}

void pylonInit(int s) { createChild(1, s, kThirdBossPylonGun, 0, 0); }

void pylonRun(int s, PlayerPoolT&) {
  if (!partDiesWithParent(s)) standAtStation(s, station(s, 120, -72));
}

// Kind 260: the pylon's gun, under it; once the pylon stands, a bullet every
// six frames sweeping back and forth across the lower screen.
void pylonGunRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (partDiesWithParent(s)) return;
  const int pylon = t.parent[s];
  placeAt(s, {t.x[pylon], t.y[pylon] + 28 * kPx});
  if (t.active[pylon] != kThirdAtStation || tickFireTimer(s, 6) != 0) return;
  t.angle2[s] = wrapAngle(t.angle2[s] + 24);
  const int32_t a = wrapAngle(256 + partSide(s) * CosTable[t.angle2[s]] * 3 / 4);
  t.drawAngle[s] = wrapAngle(a - 256);
  fireBullet({.angle = a, .x = t.x[s], .y = t.y[s], .speed = 24, .kind = 6, .forced = 0});
}

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(boss_250_parts) {
  registry.add(kThirdBossShoulder, {.stats = {.hp = 2000, .score = 50000, .halfW = 64, .halfH = 64, .drops = 5,
                                              .dropPower = 1},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::Cidx},
                                    .init = shoulderInit, .run = shoulderRun, .die = partDie});
  registry.add(kThirdBossArm, {.stats = {.hp = 1500, .score = 50000, .halfW = 64, .halfH = 64, .drops = 5,
                                         .dropPower = 1},
                               .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                               .init = armInit, .run = armRun, .die = partDie});
  registry.add(kThirdBossArmGun, {.stats = partStats(250),
                                  .birth = partBirth(),
                                  .run = armGunRun, .die = armGunDie});
  registry.add(kThirdBossChain, {.stats = {.hp = 800, .hpPerSpin = 100, .score = 2000, .halfW = 16, .halfH = 16,
                                           .hitClass = 10, .drops = 3},
                                 .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                 .init = chainLinkInit, .run = chainLinkRun, .die = partDie,
                                 .asChild = chainLinkAsChild});
  registry.add(kThirdBossChainGun, {.stats = {.hp = 2000, .score = 10000, .halfW = 16, .halfH = 16, .hitClass = 10,
                                              .drops = 3, .dropPower = 1},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                    .run = chainGunRun, .die = partDie, .asChild = chainLinkAsChild});
  registry.add(kThirdBossPillar, {.stats = {.hp = 1500, .score = 50000, .halfH = 64, .drops = 5, .dropPower = 1},
                                  .birth = {.byMaker = true, .mirror = ChildMirror::CidxMinus3},
                                  .init = pillarInit, .run = pillarRun, .die = partDie, .asChild = pillarAsChild});
  registry.add(kThirdBossPillarChain, {.stats = {.hp = 400, .hpPerSpin = 100, .score = 5000, .halfW = 16, .halfH = 16,
                                                 .hitClass = 10, .drops = 3},
                                       .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                       .init = pillarChainInit, .run = pillarChainRun, .die = partDie,
                                       .asChild = pillarChainAsChild});
  registry.add(kThirdBossPylon, {.stats = {.hp = 1000, .score = 5000, .hitClass = 10, .drops = 4, .dropPower = 1},
                                 .birth = {.byMaker = true, .mirror = ChildMirror::CidxMinus5},
                                 .init = pylonInit, .run = pylonRun, .die = partDie, .asChild = pylonAsChild});
  registry.add(kThirdBossPylonGun, {.stats = {.hp = 700, .score = 5000, .halfW = 16, .halfH = 16, .hitClass = 10,
                                              .drops = 4, .dropPower = 1},
                                    .birth = {.byMaker = true, .mirror = ChildMirror::Parent},
                                    .run = pylonGunRun, .die = partDie});
}
