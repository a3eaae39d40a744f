// The boss framework (see boss_framework.h). It registers no kind of its own.
#include "enemy/bosses/boss_framework.h"

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "core/fixed_math.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"
#include "enemy/messages.h"

namespace enemy {

using core::kPx;

void runBossPhases(int slot, const combat::PlayerPoolT& player, std::span<const BossPhase> phases) {
  TekiPoolT& t = TekiPool;
  const int32_t n = t.active[slot];
  // A negative phase number or one past the table's end (active 3 with a three-row table) only
  // drifts the body by vx, vy; the timer is not counted and no row runs.
  if (n < 0 || n >= static_cast<int32_t>(phases.size())) {
    moveByVelocity(slot);
    return;
  }
  const BossPhase& row = phases[static_cast<size_t>(n)];
  // A row with hitClass 0 keeps whatever class an earlier row, an onLeave or exposeWhen set, so
  // rows after the one that exposes the body need not repeat it.
  if (row.hitClass != 0) t.hitClass[slot] = row.hitClass;
  if (row.step != nullptr) row.step(slot, player);
  if (row.keepIn != 0) keepInBand(slot, row.keepIn);
  moveByVelocity(slot);
  ++t.timer[slot];
  // A row without a leave condition is final: returning here keeps `active` unchanged for good.
  if (row.leave == nullptr || !row.leave(slot)) return;
  // The next phase is always n + 1, so the table order is the phase order; leaving the last row
  // that has a leave condition sets active to the table's size, which the range check then treats
  // as outside the table.
  changeBossPhase(slot, n + 1, row.resetTimer, row.refillHp);
  // Runs after changeBossPhase, so onLeave already sees the new `active`, the reset timer and the
  // refilled hp.
  if (row.onLeave != nullptr) row.onLeave(slot);
}

void changeBossPhase(int slot, int32_t next, bool resetTimer, bool refillHp) {
  TekiPool.active[slot] = next;
  if (resetTimer) TekiPool.timer[slot] = 0;
  if (refillHp) refillBossHp(slot);
}

void startSteeringTowardShip(int slot) {
  TekiPool.steerX[slot] = core::signOf(playerX(combat::PlayerPool) - TekiPool.x[slot]);
}

void bossArrives(int32_t state) { core::runState.bossState = state; }
void changeToBossMusic() { core::playBossMusic(); }
void midBossDown() { core::runState.bossState = 0; }

void showBossBanners(int32_t titleImage, bool withTape) {
  if (withTape) showBanner(0, 0);
  showBanner(1, titleImage);
  showBanner(2, titleImage + 1);
  showBanner(3, 0);
}

// The group test comes first, so a slot that was freed and now holds another enemy reads as
// kNoChild instead of a stranger's slot.
int32_t partSlot(int slot, int index) { return childInGroup(slot, index) ? childSlot(slot, index) : kNoChild; }

bool partDestroyed(int slot, int index) { return childDestroyed(slot, index); }

bool partAtActive(int slot, int index, int32_t active) {
  // A part never made counts as having reached any sub-state, while one made and later freed
  // (partSlot gives kNoChild) never does.
  if (childSlot(slot, index) == kNoChild) return true;
  const int32_t p = partSlot(slot, index);
  return p != kNoChild && TekiPool.active[p] == active;
}

bool partRunning(int slot, int index) {
  const int32_t p = partSlot(slot, index);
  return p != kNoChild && TekiPool.state[p] == kEnemyActive;
}

int32_t subPartSlot(int slot, int part, int index) {
  const int32_t p = partSlot(slot, part);
  return p == kNoChild ? kNoChild : partSlot(p, index);
}

bool subPartDestroyed(int slot, int part, int index) {
  const int32_t p = partSlot(slot, part);
  return p == kNoChild || partDestroyed(p, index);
}

// Covers the case partDestroyed misses: a part whose dying has ended and whose slot was freed or
// reused.
bool partGone(int slot, int index) { return partDestroyed(slot, index) || partSlot(slot, index) == kNoChild; }

void killPart(int slot) {
  TekiPoolT& t = TekiPool;
  // A second kill of the same part is ignored, so deathTimer is not restarted and randomMod is
  // drawn once per part.
  if (t.state[slot] != kEnemyCreated && t.state[slot] != kEnemyActive) return;
  t.state[slot] = kEnemyDying;
  t.score[slot] = 0;
  t.deathTimer[slot] = 0;
  t.spin[slot] = randomMod(8) - 4;
}

void killPartOf(int slot, int index) {
  const int32_t p = partSlot(slot, index);
  if (p != kNoChild) killPart(p);
}

bool partDiesWithParent(int slot) {
  // Any parent state other than running kills the part, whether the parent is dying or its slot
  // was freed.
  if (TekiPool.state[TekiPool.parent[slot]] == kEnemyActive) return false;
  killPart(slot);
  return true;
}

namespace {
bool parentDyingInGroup(int slot) {
  const TekiPoolT& t = TekiPool;
  const int32_t p = t.parent[slot];
  // The group test keeps a part from dying because its parent's slot was reused by an unrelated
  // enemy that is now dying.
  return t.state[p] == kEnemyDying && t.group[p] == t.group[slot];
}
}  // namespace

bool partDiesWithDyingParent(int slot) {
  if (!parentDyingInGroup(slot)) return false;
  killPart(slot);
  return true;
}

bool partFallsWithDyingParent(int slot) {
  if (!parentDyingInGroup(slot)) return false;
  // Unlike killPart there is no state guard, and deathTimer and spin are left as they are.
  TekiPool.state[slot] = kEnemyDying;
  TekiPool.score[slot] = 0;
  return true;
}

void exposeWhen(int slot, bool condition, int32_t hitClass) {
  if (condition) TekiPool.hitClass[slot] = hitClass;
}

Point swayingTarget(int slot, const combat::PlayerPoolT& player, const Sway& sway) {
  const int32_t timer = TekiPool.timer[slot];
  const int32_t dx = alternate(timer, sway.period, sway.d, -sway.d);
  const int32_t y = alternate(timer, sway.heightPeriod, sway.y0, sway.y1);
  return {playerX(player) + dx * kPx, y * kPx};
}

void steerSwaying(int slot, const combat::PlayerPoolT& player, const Sway& sway, SteerRate x, SteerRate y) {
  const Point target = swayingTarget(slot, player, sway);
  steerTowardX(slot, target.x, x.limit, x.accel);
  steerTowardY(slot, target.y, y.limit, y.accel);
}

namespace {
void steerToAnchor(int slot, int32_t limit, int32_t accel) {
  steerTowardX(slot, TekiPool.anchorX[slot], limit, accel);
  steerTowardY(slot, TekiPool.anchorY[slot], limit, accel);
}
}  // namespace

void steerToPlayerAnchor(int slot, const combat::PlayerPoolT& player, int32_t anchorY, int32_t limit,
                         int32_t accel) {
  TekiPoolT& t = TekiPool;
  // The anchor is refreshed only every 32 timer values, so between refreshes the body chases where
  // the ship was; a phase that starts with timer 0 takes a fresh anchor on its first frame.
  if (t.timer[slot] % 32 == 0) {
    t.anchorX[slot] = playerX(player);
    t.anchorY[slot] = anchorY * kPx;
  }
  steerToAnchor(slot, limit, accel);
}

void steerToRandomAnchor(int slot, int32_t k, int32_t limit, int32_t accel) {
  TekiPoolT& t = TekiPool;
  if (t.timer[slot] % 32 == 0) {
    // Mixing the position into the jitter index gives two bodies different anchors on the same
    // frame; a jitter value of 8 gives x = 8 x 24 - 192 = 0 pixels.
    t.anchorX[slot] = (core::jitterAt(core::frameCounter + t.x[slot] / 2000) * 24 - 192) * kPx;
    t.anchorY[slot] = (core::jitterAt(core::frameCounter + t.y[slot] / 2000) * k + 64) * kPx;
  }
  steerToAnchor(slot, limit, accel);
}

void hoverOverShip(int slot, const combat::PlayerPoolT& player, int32_t height, SteerRate x, SteerRate y) {
  steerTowardX(slot, playerX(player), x.limit, x.accel);
  steerTowardY(slot, height * kPx, y.limit, y.accel);
}

void fireTwinSweep(int slot) {
  const TekiPoolT& t = TekiPool;
  const int32_t f = t.fireTimer[slot];
  if (f % 4 != 0) return;
  // The angle makes a full turn every 256 fireTimer values and the sweep every 171; these are
  // coprime, so the pair repeats only after 43776 values (f = 100 gives a = 400, sweep = 600).
  const int32_t a = wrapAngle(4 * (f % 256));
  const int32_t u = core::CosTable[a];
  const int32_t v = core::SinTable[a];
  const int32_t sweep = wrapAngle(6 * (f % 171));
  for (const int32_t side : {-1, 1}) {
    // The left bullet's angle is mirrored by side = -1, and the right one is turned 320 further.
    const int32_t offset = side < 0 ? 0 : 320;
    combat::fireBullet({.angle = wrapAngle(side * sweep + offset + 96),
                        .x = t.x[slot] + side * u * 480,
                        .y = t.y[slot] + v * 480,
                        .speed = 32,
                        .kind = 1,
                        .delay = 8,
                        .forced = 0});
  }
}

void closingLineAndWreck(int slot, int32_t lineId, int32_t wreckKind, int32_t wreckIndex) {
  const int32_t d = TekiPool.deathTimer[slot];
  // Both tests are equalities, so each fires on one dying frame only.
  if (d == 200) showDialogue(-128, lineId);
  if (d == 230) createChild(1, slot, wreckKind, wreckIndex, 0);
}

bool becomeSecondForm(int slot, int32_t formKind) {
  TekiPoolT& t = TekiPool;
  // A non-zero deathTimer means the hand-over already happened on the first dying frame; the slot
  // keeps falling.
  if (t.deathTimer[slot] != 0) return true;
  // Above the first form as usual; when every slot above is taken, below it
  // (it then starts on the next frame), so the fight never loses its end.
  if (createChild(1, slot, formKind, 0, 0) >= 0 || createChild(-1, slot, formKind, 0, 0) >= 0) return true;
  // The whole pool is taken: the second form takes the first form's own slot,
  // at its place and in its group, and the first form does not fall.
  const int32_t x = t.x[slot];
  const int32_t y = t.y[slot];
  const int32_t group = t.group[slot];
  // The slot is freed first so that the search from the slot itself can find it.
  freeEnemy(slot);
  createChild(1, slot, formKind, 0, -1);  // searches from the slot itself, the only free one
  // The saved place and group are written back over the new form's start values.
  t.x[slot] = x;
  t.y[slot] = y;
  t.group[slot] = group;
  // Maker and child share this slot, so the maker's child-0 link that createChild just wrote would
  // point at the second form itself; it is cleared.
  t.children[0][slot] = kNoChild;
  // False tells the caller the slot is now the second form and its falling sequence must not run.
  return false;
}

KindDef bossWreckKind(int32_t hp, int32_t half) {
  return {
      .stats = {.hp = hp, .halfW = half, .halfH = half, .layer = 3},
      .birth = {.byMaker = true, .link = ChildLink::Unlinked, .angle = ChildAngle::Parent},
      .init = [](int s) { TekiPool.state[s] = kEnemyDying; },
      .run = [](int s, combat::PlayerPoolT&) { rideMap(s); },
      .die = [](int s) { dieWreckWithGroup(s, 64, 30); },
      .asChild = [](int s, int, int32_t childIndex) { TekiPool.workB[s] = childIndex; },
  };
}

void steerTowardPoint(int slot, Point target, int32_t limit, int32_t accel) {
  steerTowardX(slot, target.x, limit, accel);
  steerTowardY(slot, target.y, limit, accel);
}

bool withinPixels(int slot, Point target, int32_t pixels) {
  const int32_t dx = TekiPool.x[slot] - target.x;
  const int32_t dy = TekiPool.y[slot] - target.y;
  const int32_t r = pixels * kPx;
  // A square test, not a circle: with pixels 4 a point 4 pixels off on both axes still counts.
  return dx <= r && dx >= -r && dy <= r && dy >= -r;
}

void setPartState(int slot, int32_t next) {
  TekiPool.active[slot] = next;
  TekiPool.timer[slot] = 0;
}

void followParentAt(int slot, int32_t dx, int32_t dy) {
  TekiPoolT& t = TekiPool;
  const int p = t.parent[slot];
  // Once the parent's slot leaves the part's group the part stays where it last was.
  if (t.group[p] != t.group[slot]) return;
  t.x[slot] = t.x[p] + dx * kPx;
  t.y[slot] = t.y[p] + dy * kPx;
}

void debrisBurstAt(Point p) {
  for (int i = 0; i < 32; ++i) combat::spawnDebris(p.x, p.y);
}

}  // namespace enemy

// Every family folder file registers its kinds; the framework has none.
VELMORA_ENEMY_KIND_FILE(boss_framework) {
  // The cast only marks the unused parameter as used.
  static_cast<void>(registry);
}
