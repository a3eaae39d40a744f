// The host, mid-boss kind 131, and its three orbs 132. The host is never hit:
// it hangs over the ship while the orbs gather around it and fire, turns them
// faster and slower, then calls them in, and once all three have come home it
// makes its second form 133 (midboss_133.cpp) and frees itself.
#include <cstdlib>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/bosses/boss_framework.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "enemy/messages.h"

namespace enemy {

namespace {

using combat::fireBullet;
using combat::PlayerPoolT;
using core::playEffect;

using core::kPx;
constexpr int kOrbs = 3;

// An orb has reached sub-state `active`. An orb that was destroyed or never
// made counts as there, so the host never waits for one that cannot come.
bool orbAt(int host, int index, int32_t active) {
  return partAtActive(host, index, active) || partDestroyed(host, index) || partSlot(host, index) == kNoChild;
}

bool allOrbsAt(int host, int32_t active) {
  for (int i = 0; i < kOrbs; ++i) {
    if (!orbAt(host, i, active)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Kind 131: the host.

void hostInit(int s) {
  TekiPool.hpMax[s] = 0;  // never hit
  TekiPool.phase[s] = 768;
  for (int i = 0; i < kOrbs; ++i) createChild(1, s, kHostOrb, i, 0);
  bossArrives(1);
  showDialogue(-128, 24);
}

// Phases 0 and 1: hangs 240 pixels down, over the ship within 128 pixels of
// the centre.
void hangOverShip(int s, const PlayerPoolT& player) {
  TekiPool.x[s] = core::clampInt(playerX(player), -128 * kPx, 128 * kPx);
  TekiPool.y[s] = 240 * kPx;
}

// The orbs turn with `phase`, at workA / 12 per frame.
void turnOrbs(int s) { TekiPool.phase[s] = wrapAngle(TekiPool.phase[s] + TekiPool.workA[s] / 12); }

// Phase 0: the talk while the orbs gather.
void gatherStep(int s, const PlayerPoolT& player) {
  hangOverShip(s, player);
  const int32_t count = TekiPool.timer[s] + 1;
  if (count == 60) showDialogue(-128, 25);
  if (count == 120) showDialogue(-128, 26);
  if (count == 180) showDialogue(-128, 27);
}
bool orbsInPlace(int s) { return allOrbsAt(s, 2); }
void startTurning(int s) {
  TekiPoolT& t = TekiPool;
  t.phase[s] = 768;
  t.workA[s] = 0;
  t.workB[s] = 1;
  t.timer[s] = 300;
}

// Phase 1: the orbs speed up one way, and every 600 frames the other way.
void turnStep(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  hangOverShip(s, player);
  turnOrbs(s);
  t.workA[s] = core::clampInt(t.workA[s] + t.workB[s], -1024, 1024);
  if (t.timer[s] % 600 == 0) t.workB[s] = -t.workB[s];
}
bool turnOver(int s) { return TekiPool.timer[s] > 2100; }

// Phases 2 .. 4 close in over the middle of the field.
void closeIn(int s, int32_t height) {
  steerTowardX(s, 0, 1024, 512);
  steerTowardY(s, height * kPx, 1024, 512);
}

// Phase 2 (300 frames): calls the orbs in while it speaks.
void recallStep(int s, const PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  closeIn(s, 160);
  turnOrbs(s);
  t.workA[s] += core::clampInt(12 - t.workA[s], -12, 12);
  const int32_t timer = t.timer[s];
  if (timer > 0 && timer % 60 == 0 && timer <= 240) showDialogue(-128, 27 + timer / 60);
}
void announce(int) { showBossBanners(5, true); }

// Phase 3: waits for all three orbs to come home, then makes its second form.
void homeStep(int s, const PlayerPoolT&) { closeIn(s, 120); }
bool orbsHome(int s) { return allOrbsAt(s, 4); }
void makeSecondForm(int s) { createChild(1, s, kHostSecondForm, 0, 0); }

// Phase 4: four frames on, the host frees only itself.
void handOverStep(int s, const PlayerPoolT&) {
  closeIn(s, 120);
  if (TekiPool.timer[s] + 1 >= 4) freeEnemy(s);
}

// clang-format off
constexpr BossPhase kHostPhases[] = {
  {.step = gatherStep,   .leave = orbsInPlace,       .onLeave = startTurning,   .refillHp = false, .keepIn = 0},
  {.step = turnStep,     .leave = turnOver,                                     .refillHp = false, .keepIn = 0},
  {.step = recallStep,   .leave = timerAtLeast<300>, .onLeave = announce,       .refillHp = false, .keepIn = 0},
  {.step = homeStep,     .leave = orbsHome,          .onLeave = makeSecondForm, .refillHp = false, .keepIn = 0},
  {.step = handOverStep,                                                        .refillHp = false, .keepIn = 0},
};
// clang-format on

void hostRun(int s, PlayerPoolT& player) {
  TekiPool.drawAngle[s] = 0;
  runBossPhases(s, player, kHostPhases);
}

// ---------------------------------------------------------------------------
// Kind 132: an orb. Waits, flies to its place 200 pixels from the host,
// rides there firing one of three patterns (changing every 600 frames), and
// when called comes home; shot while coming home it gives gauge items.

Point orbPlace(int s, int host) {
  const TekiPoolT& t = TekiPool;
  const int32_t a = wrapAngle(341 * t.childIndex[s] + t.phase[host]);
  return pointAlong(t.x[host], t.y[host], a, 1600);
}

// Strictly closer than `pixels` on both axes (withinPixels includes the edge).
bool closerThan(int s, Point p, int32_t pixels) {
  return std::abs(TekiPool.x[s] - p.x) < pixels * kPx && std::abs(TekiPool.y[s] - p.y) < pixels * kPx;
}

// One gauge item at the orb, the first item a kill would drop.
void releaseGaugeItem(int s) {
  TekiPoolT& t = TekiPool;
  const int32_t count = t.dropCount[s];
  const int32_t power = t.dropPower[s];
  t.dropCount[s] = 1;
  t.dropPower[s] = 0;
  combat::dropEnemyItems(s);
  t.dropCount[s] = count;
  t.dropPower[s] = power;
}

void orbFire(int s, const PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  if (t.timer[s] % 600 > 100) {
    const Point at{t.x[s], t.y[s]};
    switch (t.phase[s]) {
      case 0:
        if (fireCycle(s, 256, 24, 0, 256))
          fireBullet({.angle = aimAtPlayer(player, at.x, at.y), .x = at.x, .y = at.y, .speed = 16, .kind = 8});
        break;
      case 1:  // a cycle of 240 keeps the 20-frame beat across the wrap
        if (fireCycle(s, 240, 20, 0, 240)) {
          for (const int32_t a : {0, 256, 512, 768})
            fireBullet({.angle = a, .x = at.x, .y = at.y, .speed = 16, .kind = 0});
        }
        break;
      default:
        if (fireCycle(s, 128, 2, 0, 32))
          fireBullet({.angle = aimAtPlayer(player, at.x, at.y), .x = at.x, .y = at.y, .speed = 16, .kind = 0});
        break;
    }
  }
  if (++t.timer[s] % 600 == 0) {
    t.phase[s] = (t.phase[s] + 1) % 3;
    t.fireTimer[s] = 0;
  }
}

void orbRun(int s, PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  const int host = t.parent[s];
  t.animFrame[s] = t.childIndex[s];
  if (t.group[host] != t.group[s] || t.state[host] == kEnemyFree) {
    freeEnemy(s);  // the host is gone: nothing left to gather around
    return;
  }
  const int32_t hostActive = t.active[host];
  if (t.active[s] >= 3 && t.hp[s] < t.hpMax[s] - 30) {
    refillBossHp(s);
    releaseGaugeItem(s);
  }
  switch (t.active[s]) {
    case 0:
      if (waitedFrames(s, 181)) {
        t.phase[s] = 0;
        t.speed[s] = 512;
      }
      break;
    case 1: {
      refillBossHp(s);
      const Point place = orbPlace(s, host);
      steerTowardPoint(s, place, 6 * t.speed[s], t.speed[s]);
      if (closerThan(s, place, 16)) t.speed[s] = 9 * t.speed[s] / 10 + 16;
      if (closerThan(s, place, 8)) changeBossPhase(s, 2, true, false);
      break;
    }
    case 2: {
      refillBossHp(s);
      const Point place = orbPlace(s, host);
      t.x[s] = place.x;
      t.y[s] = place.y;
      t.vx[s] = t.vy[s] = 0;
      orbFire(s, player);
      if (hostActive == 2 || hostActive == 3) t.active[s] = 3;
      break;
    }
    case 3:
      steerTowardPoint(s, {t.x[host], t.y[host]}, 1024, 512);
      if (closerThan(s, {t.x[host], t.y[host]}, 16)) t.active[s] = 4;
      break;
    default:
      steerTowardPoint(s, {t.x[host], t.y[host]}, 4096, 512);
      if (hostActive == 4) {
        combat::spawnBurst(32, t.x[s], t.y[s], 16, 0, 0);
        playEffect(core::kSeOtoSave);
        freeEnemy(s);
        return;
      }
      break;
  }
  moveByVelocity(s);
}

void orbDie(int s) { dieFallingQuiet(s, 30); }

}  // namespace

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(midboss_131) {
  registry.add(kHost, {.stats = {.hp = 10000, .startY = 240},
                       .birth = {.onMap = true},
                       .init = hostInit, .run = hostRun});
  registry.add(kHostOrb, {.stats = {.hp = 4000, .score = 70000, .halfW = 28, .halfH = 28, .hitClass = 10, .drops = 10,
                                    .dropPower = 1, .deathSound = 12},
                          .birth = {.byMaker = true},
                          .run = orbRun, .die = orbDie});
}
