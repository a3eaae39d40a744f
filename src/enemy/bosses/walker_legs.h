// The walking machines' legs: a hip that keeps the gait, four legs hung from
// the hip's shoulders and a foot on each leg's knee. Two bosses walk on them,
// the heavy mid-boss 43 (hip 45, legs 46, feet 47) and the second stage boss
// 232 (hip 241, legs 236, feet 237); both sets work alike and differ only in
// the values of their WalkerSpec row. walker_legs.cpp registers all six kinds,
// so a boss only creates its hip by number.
//
// How it walks. The hip sits on (or behind) the body and turns with it. After
// its wait it steps its gait phase 0..3 every `gaitFrames` frames and, every
// frame, lifts one diagonal pair of legs and plants the other (phase 0 or 3:
// legs 0 and 3 lifted; 1 or 2: legs 1 and 2). A lifted leg swings toward its
// swing target beside the hip while its foot reaches out for a landing point;
// a planted leg bends along an arc from its shoulder toward the foot's landing
// point, and the foot stays on that point as the ground scrolls by. The first
// planted frame of a foot is a footfall: the rumble (sound effect 26) and a
// short screen shake.
//
// Registers: the hip's gait counter is workA and its gait phase `phase`; a
// leg's `phase` is 1 lifted / 0 planted (written by the hip), workB its frames
// since it last planted, anchorX its shoulder's angle on the hip, workE the
// shoulder radius, workD its swing target, workC the arc side, auxAngle its
// swing speed and (auxX, auxY) its knee; a foot's (auxX, auxY) is its landing
// point, workD its reach angle on the leg, fireTimer 1 once it has landed.
#pragma once

#include <cstdint>

namespace enemy {

struct WalkerSpec {
  int32_t hipKind, legKind, footKind;
  int32_t hipBehind;          // table units behind the body's centre (0: on the body)
  int32_t hipWait;            // frames the hip waits in active 0 before walking
  int32_t gaitFrames;         // frames per gait phase
  int32_t swingSpeed;         // auxAngle of the legs and the feet
  int32_t shoulderRadius;     // workE of the legs
  int32_t shoulderAngle[4];   // anchorX of legs 0..3
};

// The row of a walker by any of its three kinds, or nullptr.
const WalkerSpec* walkerSpecOf(int32_t kind);

}  // namespace enemy
