// The per-kind behaviour engine: one function per enemy kind, looked up in a
// table of 488 entries by `kind` inside updateEnemies.
//
// Each kind is a small per-frame program over its slot with three parts:
//   state 1  initialisation (parameters, start position, children, copies),
//            then the kind sets state 2; the first state-2 step runs in the
//            same frame;
//   state 2  motion and fire;
//   state 3  the kind's death sequence (enemy_deaths.h) until it frees the slot.
//
// The kinds live in files by group (kinds_*.cpp). Each group file has one
// register function that fills its kinds' entries; adding a kind is one
// function and one line in its group's register function, adding a group is
// one file and one line in buildKindTable (enemy_behaviour.cpp).
#pragma once

#include <cstdint>

#include "combat/player_pool.h"

namespace enemy {

constexpr int kKindCount = 488;  // kinds 0..487

using KindBehaviour = void (*)(int slot, combat::PlayerPoolT& player);
using KindTable = KindBehaviour[kKindCount];

// The table, built on first use. Kinds without a behaviour of their own get
// `noBehaviour`.
const KindBehaviour* kindBehaviours();

// A kind without behaviour (spawn codes 132..134 give kinds 14..16, which have
// none): the slot is freed on its first update, so it never stays occupied by
// an enemy that would sit uninitialised forever.
void noBehaviour(int slot, combat::PlayerPoolT& player);

// Group register functions (one per kinds_*.cpp file).
void registerFlyerKinds(KindTable& table);      // 0, 1, 2, 3
void registerConvoyKinds(KindTable& table);     // 8, 9
void registerProjectileKinds(KindTable& table); // 480, 481, 482, 487

}  // namespace enemy
