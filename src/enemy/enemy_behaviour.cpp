// The kind table: every group's register function fills its entries.
#include "enemy/enemy_behaviour.h"

#include "enemy/enemy_pool.h"

namespace enemy {

void noBehaviour(int slot, combat::PlayerPoolT&) { freeEnemy(slot); }

namespace {

struct BuiltTable {
  KindTable entries;
  BuiltTable() {
    for (KindBehaviour& entry : entries) entry = noBehaviour;
    registerFlyerKinds(entries);
    registerConvoyKinds(entries);
    registerProjectileKinds(entries);
  }
};

}  // namespace

const KindBehaviour* kindBehaviours() {
  static const BuiltTable table;
  return table.entries;
}

}  // namespace enemy
