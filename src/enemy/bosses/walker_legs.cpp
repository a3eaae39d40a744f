// The walking machines' hips, legs and feet (see walker_legs.h).
#include "enemy/bosses/walker_legs.h"

#include "combat/screen_shake.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/enemy_deaths.h"
#include "enemy/enemy_pool.h"
#include "enemy/enemy_primitives.h"
#include "enemy/kind_ids.h"
#include "enemy/kind_registry.h"

namespace enemy {

namespace {

using combat::PlayerPoolT;
using core::CosTable;
using core::SinTable;

// clang-format off
constexpr WalkerSpec kWalkers[] = {
  // hip             leg              foot              behind wait gait swing shoulder  shoulder angles
  {kWalkerHip,     kWalkerLeg,     kWalkerFoot,     512,   7,   21,  6,    512,      {192, -192, 320, -320}},
  {kSecondBossHip, kSecondBossLeg, kSecondBossFoot, 0,     61,  19,  10,   480,      {128, -128, 416, -416}},
};
// clang-format on

constexpr int kLegs = 4;
// Legs and feet keep kLifted or kPlanted in phase, while the hip's own phase holds its gait step,
// 0 to 3.
constexpr int32_t kLifted = 1;
constexpr int32_t kPlanted = 0;
// Per leg 0 to 3: the offset from the hip's heading that a lifted leg swings toward, kept in
// workD.
constexpr int32_t kSwingTargets[kLegs] = {200, -200, 300, -300};
// Per leg: the side handed to arcAngle while the leg is planted, kept in workC.
constexpr int32_t kArcSides[kLegs] = {1, -1, -1, 1};
constexpr int32_t kFramesBeforePlanting = 17;  // a lifted leg that reached its target plants after this
constexpr int32_t kFootfallShakeFrames = 20;
constexpr int32_t kLegReach = 360;   // a leg's centre from its shoulder, and a foot's from its knee (45 px)
constexpr int32_t kKneeReach = 720;  // the knee from the shoulder, and the landing point from the knee (90 px)

// Dereferences walkerSpecOf unchecked, so it may be called only for a hip, leg or foot kind listed
// in kWalkers.
const WalkerSpec& specOf(int s) { return *walkerSpecOf(TekiPool.kind[s]); }

// angle turns toward `target` by `step`, or by 1 once it lies at most `step`
// past the target; true when it did the fine step.
bool swingToward(int s, int32_t target, int32_t step) {
  // The step shrinks to 1 once the angle is within step past the target, so a piece creeps the
  // last units instead of overshooting. Callers ignore the returned flag.
  TekiPoolT& t = TekiPool;
  const bool close = wrapAngle(t.angle[s] - target) <= step;
  const int32_t by = close ? 1 : step;
  t.angle[s] = turnToward(t.angle[s], target, by);
  return close;
}

// --- Creation: the leg roots and the feet ------------------------------------

// A leg piece's aux point lies 480 table units along its vertical heading.
void setLegAuxPoint(int s) {
  TekiPoolT& t = TekiPool;
  t.auxX[s] = t.x[s];
  t.auxY[s] = t.y[s] + SinTable[t.angle[s]] * 480;
}

// Each kWalkers field and table entry the leg needs is copied into its pool fields here, and
// legRun reads only those fields.
void legAsChild(int s, int, int32_t cidx) {
  TekiPoolT& t = TekiPool;
  const WalkerSpec& w = specOf(s);
  // Double modulo keeps the table index in 0..3 even for a negative cidx, e.g. cidx -1 gives (-1 +
  // 4) % 4 = 3.
  const int i = ((cidx % kLegs) + kLegs) % kLegs;
  t.childIndex[s] = cidx % 2;
  t.phase[s] = kLifted;
  // spin keeps the raw cidx so the foot, created next by legInit, can learn which leg it hangs
  // from.
  t.spin[s] = cidx;
  setLegAuxPoint(s);
  // auxAngle is the per-frame turning step used by swingToward.
  t.auxAngle[s] = w.swingSpeed;
  t.workE[s] = w.shoulderRadius;
  t.anchorX[s] = w.shoulderAngle[i];
  t.workD[s] = kSwingTargets[i];
  t.workC[s] = kArcSides[i];
}

// Mirrors legAsChild but reads the leg's spin. Legs 0 and 3 swing their foot to -230 from the
// leg's heading, legs 1 and 2 to +230.
void footAsChild(int s, int leg, int32_t) {
  TekiPoolT& t = TekiPool;
  const int32_t n = t.spin[leg];
  t.phase[s] = kLifted;
  setLegAuxPoint(s);
  t.auxAngle[s] = specOf(s).swingSpeed;
  t.spin[s] = n;
  t.anchorX[s] = 0;
  t.workC[s] = 0;
  t.workE[s] = 0;
  t.workD[s] = (n == 0 || n == 3) ? -230 : 230;
  t.childIndex[s] = 0;
}

// --- The hip -------------------------------------------------------------------

void hipInit(int s) {
  // Four legs with cidx 0 to 3, whose asChild hook fills in their shoulders and targets.
  for (int i = 0; i < kLegs; ++i) createChild(-1, s, specOf(s).legKind, i, 0);
}

// Phase 0 or 3 lifts legs 0 and 3; 1 or 2 lifts legs 1 and 2.
int32_t legPhase(int32_t gait, int leg) {
  // Over the gait cycle 0,1,2,3 the outer pair is lifted at steps 3 and 0 and the inner pair at 1
  // and 2. Example: gait 1, leg 0 gives false == true, so planted.
  const bool outerPairLifted = gait == 0 || gait == 3;
  const bool outerLeg = leg == 0 || leg == 3;
  return outerPairLifted == outerLeg ? kLifted : kPlanted;
}

void hipRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  const WalkerSpec& w = specOf(s);
  // Returns before any placement, so a dying hip stops following the body.
  if (diesWithParent(s)) return;  // the body is dying (or gone with its group)
  const int body = t.parent[s];
  t.angle[s] = t.angle[body];
  t.drawAngle[s] = t.angle[s];
  // Angle + 512 is the reverse of the body's heading: the heavy walker's hip sits 512 units behind
  // the body, the second boss's on its centre.
  const Point p = pointAlong(t.x[body], t.y[body], wrapAngle(t.angle[body] + 512), w.hipBehind);
  t.x[s] = p.x;
  t.y[s] = p.y;
  if (!waitedFrames(s, w.hipWait)) return;
  // workA counts frames within a gait step; the step advances every gaitFrames frames, e.g. 21 for
  // the heavy walker, so a full four-step cycle takes 84.
  if (++t.workA[s] > w.gaitFrames - 1) {
    t.workA[s] = 0;
    t.phase[s] = (t.phase[s] + 1) % 4;
  }
  for (int i = 0; i < kLegs; ++i) {
    // The gait phase is written into each living leg every frame; a leg that has planted itself
    // early can be set lifted again here.
    if (childInGroup(s, i)) t.phase[childSlot(s, i)] = legPhase(t.phase[s], i);
  }
}

// --- A leg -----------------------------------------------------------------------

void legInit(int s) { createChild(-1, s, specOf(s).footKind, 0, 0); }

void legRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int hip = t.parent[s];
  // The shoulder is workE units from the hip centre at the hip's heading plus anchorX, so it turns
  // with the hip.
  const Point shoulder = pointAlong(t.x[hip], t.y[hip], wrapAngle(t.angle[hip] + t.anchorX[s]), t.workE[s]);
  if (t.phase[s] == kLifted) {
    ++t.workB[s];
    const int32_t target = wrapAngle(t.angle[hip] + t.workD[s]);
    // Tested with the angle from before this frame's turn; the leg plants only once it is near its
    // target and has been lifted at least kFramesBeforePlanting frames.
    const bool there = wrapAngle(t.angle[s] - target) <= t.auxAngle[s];
    if (there && t.workB[s] >= kFramesBeforePlanting) t.phase[s] = kPlanted;
    swingToward(s, target, t.auxAngle[s]);
  }
  if (t.phase[s] == kPlanted) {
    t.workB[s] = 0;
    if (childInGroup(s, 0)) {
      const int foot = childSlot(s, 0);
      // A planted leg aims at its foot's landing point. footRun moves that point with the map
      // scroll, so the leg tilts to keep reaching the same ground spot.
      t.angle[s] = arcAngle(shoulder, {t.auxX[foot], t.auxY[foot]}, t.workC[s]);
    }
  }
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
  const Point centre = pointAlong(shoulder.x, shoulder.y, t.angle[s], kLegReach);
  const Point knee = pointAlong(shoulder.x, shoulder.y, t.angle[s], kKneeReach);
  t.x[s] = centre.x;
  t.y[s] = centre.y;
  // The knee is stored in the leg's aux point, where footRun reads it.
  t.auxX[s] = knee.x;
  t.auxY[s] = knee.y;
}

// --- A foot ------------------------------------------------------------------------

void footRun(int s, PlayerPoolT&) {
  TekiPoolT& t = TekiPool;
  if (diesWithParent(s)) return;
  const int leg = t.parent[s];
  const Point knee = {t.auxX[leg], t.auxY[leg]};
  // The foot follows the leg's phase, not its own.
  if (t.phase[leg] == kLifted) {
    swingToward(s, wrapAngle(t.angle[leg] + t.workD[s]), t.auxAngle[s]);
    const Point landing = pointAlong(knee.x, knee.y, t.angle[s], kKneeReach);
    t.auxX[s] = landing.x;
    t.auxY[s] = landing.y;
    // Zero marks the foot as airborne, so the next planted frame counts as a new footfall.
    t.fireTimer[s] = 0;
  } else {
    // Only the first planted frame plays the sound and shakes the screen; fireTimer 1 blocks
    // repeats until the foot lifts again.
    if (t.fireTimer[s] == 0) {  // the footfall
      core::playEffect(core::kSeJisin);
      t.fireTimer[s] = 1;
      combat::startScreenShake(kFootfallShakeFrames, 0);
    }
    t.angle[s] = core::aimAt(t.auxX[s], t.auxY[s], knee.x, knee.y);
    // Moving the landing point by the scroll speed keeps it fixed on the ground.
    t.auxX[s] += mapScrollVX();
    t.auxY[s] += mapScrollVY();
  }
  t.drawAngle[s] = wrapAngle(t.angle[s] - 256);
  const Point p = pointAlong(knee.x, knee.y, t.angle[s], kLegReach);
  t.x[s] = p.x;
  t.y[s] = p.y;
}

void pieceDie(int s) { dieFalling(s, 90); }

}  // namespace

// Linear search; the first spec naming the kind wins, and any other kind gives nullptr.
const WalkerSpec* walkerSpecOf(int32_t kind) {
  for (const WalkerSpec& w : kWalkers) {
    if (kind == w.hipKind || kind == w.legKind || kind == w.footKind) return &w;
  }
  return nullptr;
}

}  // namespace enemy

VELMORA_ENEMY_KIND_FILE(walker_legs) {
  // The heavy walker's (kind 43) hip, legs and feet.
  registry.add(kWalkerHip, {.stats = {.hp = 2000, .score = 20000, .halfW = 64, .halfH = 64, .layer = 3, .drops = 1,
                                      .dropPower = 1},
                            .birth = {.byMaker = true},
                            .init = hipInit, .run = hipRun, .die = pieceDie});
  // The asChild hooks set the per-leg and per-foot fields once the piece is made by its parent.
  registry.add(kWalkerLeg, {.stats = {.hp = 2000, .halfW = 64, .halfH = 64, .layer = 2, .deathSound = 12},
                            .birth = {.byMaker = true, .mirror = ChildMirror::LegRoot46,
                                      .angle = ChildAngle::FromMirror},
                            .init = legInit, .run = legRun, .die = pieceDie, .asChild = legAsChild});
  registry.add(kWalkerFoot, {.stats = {.hp = 2000, .halfW = 64, .halfH = 64, .layer = 2, .deathSound = 12},
                             .birth = {.byMaker = true, .mirror = ChildMirror::Parent, .angle = ChildAngle::FromMirror},
                             .run = footRun, .die = pieceDie, .asChild = footAsChild});
  // The second boss's (kind 232).
  registry.add(kSecondBossHip, {.stats = {.hp = 2000, .score = 20000, .halfW = 64, .halfH = 64, .drops = 5,
                                          .dropPower = 1},
                                .birth = {.byMaker = true},
                                .init = hipInit, .run = hipRun, .die = pieceDie});
  // Unlike the heavy walker's legs, the second boss's legs take their mirror from cidx mod 2.
  registry.add(kSecondBossLeg, {.stats = {.hp = 2000, .score = 20000, .halfW = 64, .halfH = 64, .drops = 5,
                                          .dropPower = 1, .deathSound = 12},
                                .birth = {.byMaker = true, .mirror = ChildMirror::CidxMod2,
                                          .angle = ChildAngle::FromMirror},
                                .init = legInit, .run = legRun, .die = pieceDie, .asChild = legAsChild});
  registry.add(kSecondBossFoot, {.stats = {.hp = 2000, .score = 20000, .halfW = 64, .halfH = 64, .drops = 5,
                                           .dropPower = 1, .deathSound = 12},
                                 .birth = {.byMaker = true, .mirror = ChildMirror::CidxMod2,
                                           .angle = ChildAngle::FromMirror},
                                 .run = footRun, .die = pieceDie, .asChild = footAsChild});
}
