/*
 * Player shots live in JTamaPool. firePlayerShots asks buildVolley for the ShotSpecs of the ship's
 * charType and mode (normal or charged), advancing the shared runState.shotPhase that shapes the
 * pattern. It sets shotCooldown, fires each spec from the ship, and adds one shot from each option
 * slot that is not absent. updatePlayerShots steps every slot once per frame: active shots (state
 * 1) animate, run their kind's motion, move, are culled off screen and are tested against TekiPool
 * enemies, while dying shots (state 3) fade until freed. killEnemyByShot is the path every fatal
 * hit takes, ending in item drops.
 */
#include "combat/player_shots.h"

#include "combat/combat_math.h"
#include "combat/covering_layer.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/scoring.h"
#include "combat/sprite_draw.h"
#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "core/sound_resources.h"
#include "world/enemy_slots.h"
#include "world/stage_state.h"

namespace combat {

using core::kPx;

JTamaPoolT JTamaPool;

namespace {

using core::clampInt;
using core::jitterAt;

// Draw scales in Fix16: 1.0, 1.5 and 2.0.
constexpr int32_t kScale10 = 65536;
constexpr int32_t kScale15 = 98304;
constexpr int32_t kScale20 = 131072;
constexpr int32_t kUp = 768;
constexpr int32_t kVolleyHitScore = 33;
constexpr int32_t kOptionHitScore = 31;
constexpr int32_t kMaxScale = 262140;

// Short alias for JTamaPool, the pool every helper here works on.
JTamaPoolT& j = JTamaPool;

// A remainder that is never negative for positive m: mod(-3, 16) is 13, where -3 % 16 is -3.
constexpr int32_t mod(int32_t a, int32_t m) { return ((a % m) + m) % m; }

void add(Volley& v, int32_t kind, int32_t gfxSet, int32_t scale, int32_t speed, int32_t damage, int32_t angle,
         int32_t dx, int32_t dy) {
  v.shots[v.count++] = ShotSpec{kind, gfxSet, scale, speed, damage, wrapAngle(angle), dx, dy};
}

// Moves shotPhase before each volley: charType 0 steps by 2 through 0..62, charType 2 cycles
// 0..15, charType 5 cycles 0..31, and the rest cycle 0..63. shotButton resets it to 0 after a
// charge.
void advancePhase(int32_t charType) {
  int32_t& p = core::runState.shotPhase;
  switch (charType) {
    case 0: p = (p + 2) % 64; break;
    case 2: p = (p + 1) % 16; break;
    case 5: p = (p + 1) % 32; break;
    default: p = (p + 1) % 64; break;
  }
}

// Returns the first free slot, cleared before use, or -1 when all slots are busy; each caller then
// drops the shot.
int takeSlot() {
  for (int s = 0; s < j.capacity; ++s) {
    if (j.state[s] == 0) {
      clearPoolSlot(j, s);
      return s;
    }
  }
  return -1;
}

// Velocity is recomputed from angle and speed, so kinds that change speed call this again every
// frame.
void setVelocity(int s) {
  j.vx[s] = cosAt(j.angle[s]) * j.speed[s];
  j.vy[s] = sinAt(j.angle[s]) * j.speed[s];
}

// Option shots are drawn alpha-blended whatever the slot held before.
void fireOptionShot(int mode, const PlayerPoolT& p, int o) {
  const int s = takeSlot();
  if (s < 0) return;
  j.state[s] = 1;
  j.damage[s] = 4;
  j.angle[s] = kUp;
  j.hitScore[s] = kOptionHitScore;
  j.alpha[s] = 255;
  j.x[s] = p.x[o];
  j.y[s] = p.y[o] - 16 * kPx;
  j.halfW[s] = j.halfH[s] = 8;
  // Mode 1 fires a slow, larger kind-3 shot that kindStep accelerates upward; mode 0 fires a fast
  // one.
  if (mode == 0) {
    j.speed[s] = 128;
    j.scale[s] = kScale10;
  } else {
    j.kind[s] = 3;
    j.speed[s] = 8;
    j.scale[s] = kScale15;
  }
  setVelocity(s);
}

// Piercing kinds keep going through enemies instead of dying on the first hit.
bool pierces(int32_t kind) { return kind == 5 || kind == 6 || kind == 8; }

// State 3 is the dying state. The starting frame sets how long dyingStep runs, since it frees the
// shot after frame 7.
void startDying(int s, int32_t frame) {
  j.state[s] = 3;
  j.animFrame[s] = frame;
  j.animTick[s] = 0;
}

// Frames 1..4 loop; frame 0 shows only at first. Kind 5 does not wrap.
void animate(int s) {
  if (++j.animTick[s] > 1) {
    j.animTick[s] = 0;
    ++j.animFrame[s];
    if (j.kind[s] != 5 && j.animFrame[s] == 5) j.animFrame[s] = 1;
  }
}

void kindStep(int s, const PlayerPoolT& p) {
  switch (j.kind[s]) {
    case 0:
      j.drawAngle[s] = j.angle[s];
      break;
    case 1:
      // Keeps its place beside the ship.
      j.drawAngle[s] = j.angle[s];
      j.x[s] = p.x[kShipSlot] + j.offsetX[s];
      break;
    case 2:
      // Kind 2 gains 768 upward per frame up to the -16384 cap, and its sideways speed is capped
      // at ±3072.
      j.vy[s] = clampInt(j.vy[s] - 768, -16384, 8192);
      j.vx[s] = clampInt(j.vx[s], -3072, 3072);
      j.drawAngle[s] = kUp;
      break;
    case 3:
      // Kind 3 gains 1024 upward per frame until the -16384 cap.
      j.vy[s] = clampInt(j.vy[s] - 1024, -16384, 32768);
      j.drawAngle[s] = kUp;
      break;
    case 4:
      // Kind 4 slows by 6 and grows by 2048 scale per frame. A shot fired at speed 96 reaches 0
      // after 16 frames and starts dying on the 17th.
      j.speed[s] -= 6;
      j.scale[s] += 2048;
      setVelocity(s);
      j.drawAngle[s] = wrapAngle(j.angle[s] + 256);
      ++j.age[s];
      if (j.speed[s] < 0) startDying(s, 4);
      break;
    case 5:
      ++j.age[s];
      j.scale[s] = 4 * kScale10;
      j.drawAngle[s] = j.angle[s];
      j.halfW[s] = j.halfH[s] = 64;
      // Kind 5 is not wrapped by animate, so its frame passes 4 after ten frames. Dying then
      // starts at frame 7 with tick 2, and dyingStep frees it on its third step.
      if (j.animFrame[s] > 4) {
        startDying(s, 7);
        j.animTick[s] = 2;
      }
      break;
    case 6:
      j.scale[s] += 4096;
      j.drawAngle[s] = j.angle[s];
      // Kind 6 widens its box by age/8 before age counts up, and starts dying once age passes 32.
      j.halfW[s] += j.age[s] / 8;
      j.halfH[s] += j.age[s] / 8;
      if (++j.age[s] > 32) startDying(s, 4);
      break;
    case 7:
      // Kind 7 loses 1 speed per frame, so a shell fired at 56 starts dying after 57 frames;
      // dyingStep then turns it into a blast.
      --j.speed[s];
      j.scale[s] = clampInt(j.scale[s] - 1024, 0, kMaxScale);
      ++j.age[s];
      setVelocity(s);
      if (j.speed[s] < 0) startDying(s, 4);
      break;
    case 8:
      ++j.age[s];
      j.scale[s] = clampInt(j.scale[s] + 8192, 0, kMaxScale);
      j.drawAngle[s] = wrapAngle(j.drawAngle[s] + 8);
      // The blast's box grows by 3 × age per frame. From 16 it reaches 124 at age 8 (16 + 3 × 36),
      // then is clamped at 128 at age 9.
      j.halfW[s] = clampInt(j.halfW[s] + 3 * j.age[s], 0, 128);
      j.halfH[s] = clampInt(j.halfH[s] + 3 * j.age[s], 0, 128);
      if (j.age[s] > 60) startDying(s, 4);
      break;
    case 9:
      // Kinds 9 and 10 accelerate by 3 and 4 per frame along their fixed angle.
      j.speed[s] += 3;
      setVelocity(s);
      j.drawAngle[s] = j.angle[s];
      break;
    case 10:
      j.speed[s] += 4;
      setVelocity(s);
      j.drawAngle[s] = j.angle[s];
      break;
    default:
      break;
  }
}

// Can shot s hit enemy e? Ground enemies only where the covering map cell
// under the shot is open.
bool canHit(int s, int e) {
  const world::TekiPoolT& t = world::TekiPool;
  if (t.state[e] != world::kEnemyActive || t.hitClass[e] == 1) return false;
  // An enemy whose bottom edge is at or above the stage top cannot be hit.
  if (t.y[e] + t.halfH[e] * kPx <= world::stageRecord.values.stageTop * kPx) return false;
  const int32_t dx = j.x[s] - t.x[e];
  const int32_t dy = j.y[s] - t.y[e];
  // Box test in Fix10 with half sizes given in pixels; touching edges do not count.
  if ((dx < 0 ? -dx : dx) >= (j.halfW[s] + t.halfW[e]) * kPx) return false;
  if ((dy < 0 ? -dy : dy) >= (j.halfH[s] + t.halfH[e]) * kPx) return false;
  // Enemies with layer 4 or above are hit anywhere. Lower layers are hit only where
  // coveringCellOpen reports the cell under the shot as open.
  return t.layer[e] >= 4 || coveringCellOpen(j.x[s], j.y[s]);
}

void hitEnemies(int s, PlayerPoolT& p) {
  world::TekiPoolT& t = world::TekiPool;
  const bool piercing = pierces(j.kind[s]);
  const int32_t enemies = world::TekiPool.capacity;
  for (int e = 0; e < enemies; ++e) {
    if (!canHit(s, e)) continue;
    core::playEffect(core::kSeHit);
    const int32_t r = core::gameRandom();
    if (r % 2 == 0 && !piercing) spawnSpark(j.x[s], j.y[s]);
    addScore(kScoreShotIn, j.hitScore[s]);
    // A piercing shot loses 1 damage before each hit but keeps at least 1, so a blast fired at 32
    // deals 31, then 30. It hits every overlapping enemy on every frame they overlap.
    if (piercing) {
      j.damage[s] = clampInt(j.damage[s] - 1, 1, 1024);
    } else {
      // Other shots start dying, still deal their damage, and stop at the first enemy in slot
      // order.
      startDying(s, 4);
    }
    t.hp[e] -= j.damage[s];
    t.flash[e] = 63;
    // An enemy dies only below 0 hp, so exactly 0 survives. Once dying it is no longer active, and
    // later shots pass it.
    if (t.hp[e] < 0) killEnemyByShot(e, p);
    if (!piercing) return;
  }
}

// Kind 7's shell becomes the blast that pierces for 60 frames.
void createBlast(int from) {
  const int s = takeSlot();
  if (s < 0) return;
  j.state[s] = 1;
  j.kind[s] = 8;
  j.gfxSet[s] = 16;
  j.damage[s] = 32;
  j.hitScore[s] = kOptionHitScore;
  j.additive[s] = 1;
  j.alpha[s] = 255;
  j.scale[s] = kScale10;
  j.x[s] = j.x[from];
  j.y[s] = j.y[from];
  j.halfW[s] = j.halfH[s] = 16;
}

void dyingStep(int s) {
  // Fades by 4 alpha per frame and advances a frame every five, so a shot started at frame 4
  // spends 20 frames on frames 4..7 before its slot is freed.
  j.alpha[s] = j.alpha[s] > 4 ? j.alpha[s] - 4 : 0;
  if (++j.animTick[s] > 4) {
    j.animTick[s] = 0;
    ++j.animFrame[s];
  }
  if (j.animFrame[s] > 7) {
    j.state[s] = 0;
    j.animFrame[s] = 0;
    return;
  }
  switch (j.kind[s]) {
    case 6:
      // Kind 6 keeps drifting while it dies. Other kinds stay where they stopped, since only
      // active shots move in updatePlayerShots.
      j.x[s] += j.vx[s];
      j.y[s] += j.vy[s];
      break;
    case 7:
      // Frame 4 is left at once, so the shell makes exactly one blast.
      if (j.animFrame[s] == 4) {
        j.animFrame[s] = 5;
        createBlast(s);
      }
      break;
    case 8:
      // From frame 4 the blast spins faster and shrinks by 16384 per frame.
      if (j.animFrame[s] >= 4) {
        j.drawAngle[s] = wrapAngle(j.drawAngle[s] + 32);
        j.scale[s] = clampInt(j.scale[s] - 16384, 0, 524280);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void fireShot(const ShotSpec& shot, const PlayerPoolT& p) {
  const int s = takeSlot();
  if (s < 0) return;
  j.state[s] = 1;
  j.kind[s] = shot.kind;
  j.gfxSet[s] = shot.gfxSet;
  j.angle[s] = shot.angle;
  j.drawAngle[s] = shot.angle;
  j.damage[s] = shot.damage;
  j.scale[s] = shot.scale;
  j.speed[s] = shot.speed;
  j.hitScore[s] = kVolleyHitScore;
  j.alpha[s] = 255;
  setVelocity(s);
  // Offsets are pixels from the ship. Kind 1 also keeps its x offset so that kindStep holds it
  // beside the ship.
  j.x[s] = p.x[kShipSlot] + shot.dx * kPx;
  j.y[s] = p.y[kShipSlot] + shot.dy * kPx;
  j.halfW[s] = j.halfH[s] = 8;
  if (shot.kind == 1) {
    j.additive[s] = 1;
    j.offsetX[s] = shot.dx * kPx;
  }
}

Volley buildVolley(int32_t charType, int mode, const PlayerPoolT& player) {
  Volley v;
  // An unknown charType returns the default Volley and leaves shotPhase untouched.
  if (charType < 0 || charType > 5) return v;
  advancePhase(charType);
  const int32_t p = core::runState.shotPhase;
  const int32_t f = core::frameCounter;
  const bool charged = mode != 0;
  switch (charType) {
    case 0:
      if (!charged) {
        // The side shots spread by w = phase × 12 % 160: phase 10 gives 120 and phase 14 wraps to
        // 8, so the fan widens and then snaps back.
        const int32_t w = p * 12 % 160;
        v.cooldown = 4;
        add(v, 0, 5, kScale15, 128, 10, kUp, 0, 0);
        add(v, 0, 5, kScale15, 128, 10, kUp - w, -8, -8);
        add(v, 0, 5, kScale15, 128, 10, kUp + w, 8, -8);
      } else {
        const int32_t cv = cosAt(p * 16);
        const int32_t sv = sinAt(p * 16);
        v.cooldown = 3;
        add(v, 3, 2, kScale20, 8, 13, kUp, -(cv / 4), sv / 16);
        add(v, 3, 2, kScale20, 8, 13, kUp, cv / 4, sv / 16);
      }
      break;
    case 1:
      if (!charged) {
        // The fan follows the ship's tilt, with angles t+756..t+780 in steps of 8, fired from
        // offsets -24..24 px.
        const int32_t t = player.drawAngle[kShipSlot];
        v.cooldown = 4;
        add(v, 0, 1, kScale15, 128, 10, t + 780, 24, -8);
        add(v, 0, 1, kScale15, 128, 10, t + 772, 8, 0);
        add(v, 0, 1, kScale15, 128, 10, t + 764, -8, 0);
        add(v, 0, 1, kScale15, 128, 10, t + 756, -24, -8);
      } else {
        v.cooldown = 3;
        add(v, 1, 3, kScale20, 96, 9, kUp, 16, -8);
        add(v, 1, 3, kScale20, 96, 9, kUp, -16, -8);
      }
      break;
    case 2:
      if (!charged) {
        // The phase picks one of 16 angles 64 apart, and a2 runs the other way. Phase 1 gives a1 =
        // 320 and a2 = 192, so the two side shots circle in opposite senses.
        const int32_t a1 = mod(p + 4, 16) * 64;
        const int32_t a2 = mod(4 - p, 16) * 64;
        v.cooldown = 4;
        add(v, 3, 8, kScale15, 128, 10, kUp, cosAt(a1) / 4 + 4, sinAt(a1) / 4);
        add(v, 3, 8, kScale15, 128, 10, kUp, 0, 0);
        add(v, 3, 8, kScale15, 128, 10, kUp, cosAt(a2) / 4 - 4, sinAt(a2) / 4);
      } else {
        const int32_t j1 = jitterAt(f % 13);
        const int32_t j2 = jitterAt(f % 17);
        v.cooldown = 2;
        // One charged kind-4 shot every 2 frames, with angle, speed and x offset jittered by
        // frameCounter.
        add(v, 4, 6, kScale15, 4 * j2 + 96, 48, (j1 + 40) * 16, j1 - 8, -8);
      }
      break;
    case 3:
      if (!charged) {
        v.cooldown = 10;
        // Piercing kind 5 every 10 frames; the charged kind 6 starts 64 px above the ship.
        add(v, 5, 7, kScale15, 64, 32, 8 * jitterAt(f % 13) + 704, 0, -8);
      } else {
        v.cooldown = 4;
        add(v, 6, 9, kScale15, 48, 6, 4 * jitterAt(f % 13) + 736, 0, -64);
      }
      break;
    case 4:
      if (!charged) {
        v.cooldown = 6;
        add(v, 0, 5, kScale15, 128, 40, kUp, 0, -8);
      } else {
        v.cooldown = 60;
        // Kind 7 is a shell with a 60-frame cooldown that bursts into a kind-8 blast.
        add(v, 7, 4, kScale15, 56, 64, kUp, 0, -8);
      }
      break;
    case 5: {
      // u follows phase % 16 and sv follows phase × 32, so sv makes one full turn per 32 volleys,
      // one phase cycle.
      const int32_t u = cosAt(p % 16 * 64) / 4;
      const int32_t sv = sinAt(p * 32);
      v.cooldown = 3;
      if (!charged) {
        add(v, 9, 5, kScale20, 64, 14, 704 - sv, 0, -8);
        add(v, 9, 5, kScale20, 64, 14, kUp + sv, 0, -8);
        add(v, 9, 5, kScale20, 64, 14, kUp, u, 0);
        add(v, 9, 5, kScale20, 64, 14, kUp, -u, 0);
        add(v, 9, 5, kScale20, 64, 14, kUp - sv, 0, -8);
        add(v, 9, 5, kScale20, 64, 14, 832 + sv, 0, -8);
      } else {
        add(v, 10, 2, kScale20, 8, 64, kUp, -u, sv / 16);
        add(v, 10, 2, kScale20, 8, 64, kUp, u, sv / 16);
      }
      break;
    }
    default:
      break;
  }
  return v;
}

void firePlayerShots(int mode, PlayerPoolT& player) {
  const Volley v = buildVolley(player.charType[kShipSlot], mode, player);
  // A negative cooldown leaves shotCooldown as it was.
  if (v.cooldown >= 0) core::runState.shotCooldown = v.cooldown;
  for (int i = 0; i < v.count; ++i) fireShot(v.shots[i], player);
  // Falling options still fire.
  for (int o = kFirstOptionSlot; o <= kLastOptionSlot; ++o) {
    if (player.state[o] != 0) fireOptionShot(mode, player, o);
  }
}

void updatePlayerShots(PlayerPoolT& player) {
  const world::StageValues& b = world::stageRecord.values;
  for (int s = 0; s < j.capacity; ++s) {
    if (j.state[s] == 1) {
      animate(s);
      kindStep(s, player);
      // Past 0 it alternates between 1 and 0.
      if (--j.hitScore[s] < 0) j.hitScore[s] = 1;
      j.x[s] += j.vx[s];
      j.y[s] += j.vy[s];
      // Shots are culled when 24 px beyond either side, above the stage top or 128 px below the
      // bottom. They are freed at once, without a dying animation or a hit test.
      if (j.x[s] < (b.stageLeft - 24) * kPx || j.x[s] > (b.stageRight + 24) * kPx || j.y[s] < b.stageTop * kPx ||
          j.y[s] > (b.stageBottom + 128) * kPx) {
        j.state[s] = 0;
        continue;
      }
      // The hit test runs after moving, so a shot is checked at its new position.
      hitEnemies(s, player);
    }
    // Also a shot that started dying this frame.
    if (j.state[s] == 3) dyingStep(s);
  }
}

void killEnemyByShot(int e, PlayerPoolT& player) {
  world::TekiPoolT& t = world::TekiPool;
  // The enemy is switched to dying with its counters reset, a flash of 128 and a random spin.
  t.state[e] = world::kEnemyDying;
  t.phase[e] = 0;
  t.deathTimer[e] = 0;
  t.timer[e] = 0;
  t.flash[e] = 128;
  t.spin[e] = core::gameRandom() % 8 - 4;
  // The value addScore returns is what the popup shows.
  const int32_t gain = addScore(kScoreDestruction, t.score[e]);
  spawnBurst(16, t.x[e], t.y[e], 8, 0, 4);
  spawnPopup(t.x[e], t.y[e], gain, 1, 0, 1);
  core::playEffect(core::kSeBom2);
  // Bullets are cancelled within the sum of the enemy's half sizes, and then its items drop.
  cancelBulletsNear(player, t.x[e], t.y[e], t.halfH[e] + t.halfW[e]);
  dropEnemyItems(e);
}

void drawPlayerShots() { drawPool(JTamaPool, core::ShotGraphics); }

// Dying shots count too, since only state 0 is free.
int playerShotsInUse() {
  int n = 0;
  for (int s = 0; s < j.capacity; ++s) n += j.state[s] != 0;
  return n;
}

}  // namespace combat
