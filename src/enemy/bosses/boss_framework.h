// The boss framework: what every boss body and its parts share. A boss is an
// ordinary enemy kind whose running frames walk a table of phases; all its
// state lives in its pool slot (active = phase number, timer = frames within
// the phase, fireTimer = the attack cycle, children = the parts), so the state
// hash and replays cover every boss without anything hidden.
//
// How to add a boss
//   1. One file per boss under enemy/bosses/ (boss_232.cpp, ...), holding the
//      body, its parts, its second form and its wreck, registered with
//      VELMORA_ENEMY_KIND_FILE(stem) as enemy/kind_registry.h describes.
//   2. Arrival (the body's init, which starts with the registered stats and
//      the group serial already written): the kind's own start values, the
//      parts with createChild, then bossArrives(bossState) and, for stage
//      bosses, changeToBossMusic().
//   3. Phases: write one small step function per phase (steering with
//      steerTowardX / steerTowardY, fire, banners and dialogue at fixed timer
//      values: showBossBanners, showDialogue) and one leave condition (a timer
//      limit, a part's `active`, a part destroyed), and list them in a
//      BossPhase table in phase order. The body's run calls
//      runBossPhases(slot, player, table), which counts `timer` after the
//      step, so a leave condition sees this frame counted (timer >= 300 ends a
//      300-frame phase). Work a phase change needs (a new part, killing parts)
//      goes in its `onLeave`. Phases that a part's sub-state drives are the
//      part's own `active` values, counted by its own `timer`.
//   4. Parts: read them only through partSlot / partDestroyed / partAtActive /
//      partRunning, which make a part the full pool never created count as
//      destroyed and ignore a slot that now holds someone else. A part that
//      dies with its parent starts its run with partDiesWithParent.
//   5. Immunity: the body starts with hitClass 1 (its stats) and takes its
//      hittable class from a phase row (`hitClass`), from a phase change
//      (`.onLeave = becomeHittable<10>`) or from exposeWhen.
//   6. Death: the last form runs dieBoss (enemy_deaths.h), with its closing
//      line and wreck through closingLineAndWreck; a first form hands over
//      with becomeSecondForm; a mid-boss calls midBossDown.
//   7. Use the shared helpers rather than a local copy:
//      - leave conditions: timerAtLeast<N> for a timer limit;
//      - arrival: startSteeringTowardShip;
//      - steering: steerTowardPoint, steerSwaying (swayingTarget, with
//        alternate from enemy_primitives.h for other switching targets),
//        steerToPlayerAnchor, steerToRandomAnchor, hoverOverShip;
//      - parts: partSide (k = 2 x mirror - 1), placeAt (enemy_primitives.h),
//        followParentAt, setPartState, withinPixels, subPartSlot /
//        subPartDestroyed for grandchildren, partGone;
//      - dying with the parent: partDiesWithParent, partDiesWithDyingParent,
//        partFallsWithDyingParent (no spin, no random draw), killPartOf;
//      - attacks and effects: fireTwinSweep, debrisBurstAt.
//      A helper two bosses would both need belongs here (or in
//      enemy_primitives.h when it is not boss-specific), not in their files.
// Nothing here needs editing for a new boss.
#pragma once

#include <cstdint>
#include <span>

#include "combat/player_pool.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_registry.h"

namespace enemy {

// One phase of a boss: its frame and the condition that ends it.
struct BossPhase {
  // Steering and fire for one frame, before the keep-in rule and the move.
  void (*step)(int slot, const combat::PlayerPoolT& player) = nullptr;
  // Checked after the frame; true moves to the next row. nullptr: the last
  // phase, left only by dying.
  bool (*leave)(int slot) = nullptr;
  // Extras at the change (a new part, parts killed), after the timer reset
  // and hp refill, with `active` already the next phase.
  void (*onLeave)(int slot) = nullptr;
  bool resetTimer = true;  // timer = 0 when the next phase starts
  bool refillHp = true;    // hp = hpMax when the next phase starts
  int32_t keepIn = 160;    // keep-in margin in pixels after the step; 0 none
  int32_t hitClass = 0;    // non-zero: the body's class while in this phase
};

// One running frame of a boss body: the row of phase `active` steps, the
// keep-in rule holds it in the middle band, the body moves by vx, vy, timer
// counts the frame, and the row's leave condition may change the phase. A
// phase number outside the table moves the body and does nothing else.
void runBossPhases(int slot, const combat::PlayerPoolT& player, std::span<const BossPhase> phases);

// active = `next`; timer = 0 and hp = hpMax as asked.
void changeBossPhase(int slot, int32_t next, bool resetTimer, bool refillHp);
// hp = hpMax.
inline void refillBossHp(int slot) { TekiPool.hp[slot] = TekiPool.hpMax[slot]; }

// A body's first steering: steerX = sign(ship x - x), so its first
// steerTowardX turns it toward the ship.
void startSteeringTowardShip(int slot);
// Arrival: the stage's boss state (1 stops the scroll, 2 the map's own
// boss-time scrolling).
void bossArrives(int32_t state);
// The change-music operation: the current piece stops and the boss music
// starts from its beginning.
void changeToBossMusic();
// A mid-boss's death: scrolling resumes (bossState 0).
void midBossDown();
// The boss banners on one frame: the warning tape (when `withTape`), the title
// plate `titleImage`, the name plate titleImage + 1 and the warning plate.
void showBossBanners(int32_t titleImage, bool withTape);

// --- Parts ----------------------------------------------------------------
// The slot of part `index` while it is still the boss's (same group), else
// kNoChild (never made, or freed and perhaps reused).
int32_t partSlot(int slot, int index);
// The part is dying and still the boss's, or was never made (pool full).
bool partDestroyed(int slot, int index);
// The part has reached sub-state `active`, or was never made (so a boss never
// waits for a part that does not exist).
bool partAtActive(int slot, int index, int32_t active);
// The part is still the boss's and running (state 2).
bool partRunning(int slot, int index);
// Part `index` of the boss's part `part` (a grandchild): its slot, or
// kNoChild when either is gone or was never made.
int32_t subPartSlot(int slot, int part, int index);
// The grandchild is destroyed, or the part carrying it is gone.
bool subPartDestroyed(int slot, int part, int index);
// The part is destroyed (partDestroyed) or no longer the boss's at all (its
// death has ended and freed it): for a part that opens only once several
// others have fallen at different times.
bool partGone(int slot, int index);

// A part killed by its boss or with its parent: state 3 with score 0,
// deathTimer 0 and spin = random mod 8 - 4 (one draw). Only a part that is
// created or running; a free or already dying slot is left alone.
void killPart(int slot);
// killPart on part `index` of `slot` while it is still the maker's.
void killPartOf(int slot, int index);
// Dies with its parent: as soon as the parent is no longer running, the part
// is killed (killPart). True when it was; the caller skips the rest of the frame.
bool partDiesWithParent(int slot);
// The variant of parts that follow a dying parent only: killed while the
// parent is dying and still in the part's group.
bool partDiesWithDyingParent(int slot);
// The quiet form of it (the crawler's side units and guns): state 3 and score
// 0 only, with no random draw, so the part never spins.
bool partFallsWithDyingParent(int slot);

// Immunity ends at a phase change: `.onLeave = becomeHittable<10>`.
template <int32_t hitClass>
void becomeHittable(int slot) {
  TekiPool.hitClass[slot] = hitClass;
}
// Immunity ends: the enemy takes `hitClass` once `condition` holds (and keeps it).
void exposeWhen(int slot, bool condition, int32_t hitClass);

// --- Steering targets of the later stage bosses ----------------------------
// A swaying target: player x + d pixels while (timer div period) is even and
// player x - d while odd; height y0 pixels while (timer div heightPeriod) is
// even and y1 while odd.
struct Sway {
  int32_t d, period, y0, y1, heightPeriod;
};
Point swayingTarget(int slot, const combat::PlayerPoolT& player, const Sway& sway);
// One axis's steering: steerTowardX / steerTowardY's limit and accel.
struct SteerRate {
  int32_t limit, accel;
};
// Steers toward the swaying target, x with rate `x` and y with rate `y`.
void steerSwaying(int slot, const combat::PlayerPoolT& player, const Sway& sway, SteerRate x, SteerRate y);
// The player anchor: whenever timer mod 32 = 0, anchorX = player x and anchorY
// = `anchorY`; then steer x and y toward (anchorX, anchorY) with (limit, accel).
void steerToPlayerAnchor(int slot, const combat::PlayerPoolT& player, int32_t anchorY, int32_t limit,
                         int32_t accel);
// The random anchor: whenever timer mod 32 = 0, anchorX = jitterAt(frameCounter
// + x div 2000) x 24 - 192 pixels and anchorY = jitterAt(frameCounter + y div
// 2000) x k + 64 pixels; then steer toward it with (limit, accel).
void steerToRandomAnchor(int slot, int32_t k, int32_t limit, int32_t accel);

// Hovers over the ship: x toward the ship's x with rate `x`, y toward
// `height` pixels with rate `y`.
void hoverOverShip(int slot, const combat::PlayerPoolT& player, int32_t height, SteerRate x, SteerRate y);

// --- Shared attacks ---------------------------------------------------------
// The twin sweep of the second forms 261 and 276: on every fourth fireTimer
// value (f mod 4 = 0) two bullets from points swinging on a 60-pixel circle
// about the body, mirrored left and right (speed 32, kind 1, delay 8, forced
// flag 0). The caller advances fireTimer (unwrapped) and decides when the
// sweep is on.
void fireTwinSweep(int slot);

// --- Endings --------------------------------------------------------------
// The closing frames shared by bosses that speak at their death:
// showDialogue(-128, lineId) at deathTimer 200 and the wreck `wreckKind`
// (child index `wreckIndex`) at 230, both read before dieBoss counts the frame.
void closingLineAndWreck(int slot, int32_t lineId, int32_t wreckKind, int32_t wreckIndex);

// The descriptor of a boss wreck (kinds 41, 120 and 212) of `hp` and half
// size `half` pixels: already a wreck when it starts (state 3 on its first
// update), riding the map; made unlinked from its maker, at its place and
// heading, on layer 3, with workB = the child index.
KindDef bossWreckKind(int32_t hp, int32_t half);
// A first form's death: on its first dying frame it makes its second form as
// a child (createChild(1, slot, formKind, 0, 0)), which takes over in place;
// with no free slot above the first form the second goes below it, and with
// none anywhere into the first form's own slot. True while the slot is still
// the dying first form (the caller then runs its falling sequence); false
// when the second form has taken the slot over.
bool becomeSecondForm(int slot, int32_t formKind);

// --- Placing and docking parts ----------------------------------------------
// steerTowardX and steerTowardY toward one point with one limit and one accel.
void steerTowardPoint(int slot, Point target, int32_t limit, int32_t accel);
// Within `pixels` of the point on both axes (inclusive).
bool withinPixels(int slot, Point target, int32_t pixels);
// A part's side from its mirror: k = 2 x mirror - 1 (-1 left, +1 right).
inline int32_t partSide(int slot) { return 2 * TekiPool.mirror[slot] - 1; }
// A timer limit as a leave condition: the phase has counted `frames` frames
// (`.leave = timerAtLeast<300>` ends a 300-frame phase).
template <int32_t frames>
bool timerAtLeast(int slot) {
  return TekiPool.timer[slot] >= frames;
}
// A part's sub-state change: active = `next`, timer = 0.
void setPartState(int slot, int32_t next);
// Position = the parent's centre + (dx, dy) pixels, while the parent is still
// in the part's group.
void followParentAt(int slot, int32_t dx, int32_t dy);
// The 32 pieces of debris a part throws off when it docks.
void debrisBurstAt(Point p);

}  // namespace enemy

