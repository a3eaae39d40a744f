// The kind registry and the per-slot dispatcher.
#include "enemy/kind_registry.h"

#include <cstdio>
#include <cstdlib>

#include "enemy/birth.h"
#include "enemy/enemy_pool.h"

namespace enemy {

// Aborts on a kind out of range or a duplicate. A kind's descriptor is therefore written at most
// once.
void KindRegistry::add(int32_t kind, const KindDef& def) {
  if (kind < 0 || kind >= kKindCount) {
    std::fprintf(stderr, "enemy kind %d registered: no such kind (0..%d)\n", kind, kKindCount - 1);
    std::abort();
  }
  if (taken_[kind]) {
    std::fprintf(stderr, "enemy kind %d registered twice\n", kind);
    std::abort();
  }
  taken_[kind] = true;
  defs_[kind] = def;
}

const KindDef* KindRegistry::find(int32_t kind) const {
  if (kind < 0 || kind >= kKindCount || !taken_[kind]) return nullptr;
  return &defs_[kind];
}

namespace {

// Wrapping the registry lets registration run in a constructor. kindRegistry's function-local
// static then builds it exactly once, on first call.
struct GameKinds {
  KindRegistry registry;
  GameKinds() { registerAllKindFiles(registry); }
};

}  // namespace

const KindRegistry& kindRegistry() {
  static const GameKinds kinds;
  return kinds.registry;
}

const KindDef* findKind(int32_t kind) { return kindRegistry().find(kind); }

void runKind(int slot, combat::PlayerPoolT& player) {
  TekiPoolT& t = TekiPool;
  const int32_t kind = t.kind[slot];
  // An out-of-range kind is left untouched, not freed.
  if (kind < 0 || kind >= kKindCount) return;
  const KindDef* def = findKind(kind);
  if (def == nullptr || def->run == nullptr) {
    // No behaviour (spawn codes 132..134 give kinds 14..16): freed at once,
    // so the slot is never held by an enemy that would sit uninitialised.
    freeEnemy(slot);
    return;
  }
  // settleOnMap runs before init, so init sees the stats already written. A state changed by init
  // is kept rather than promoted.
  if (t.state[slot] == kEnemyCreated) {
    if (def->wait != nullptr && def->wait(slot)) return;
    if (def->birth.onMap) settleOnMap(slot, *def);
    if (def->init != nullptr) def->init(slot);
    if (t.state[slot] == kEnemyCreated) t.state[slot] = kEnemyActive;
  }
  // Checked after the init block, so a slot promoted there runs in the same frame.
  if (t.state[slot] == kEnemyActive) {
    def->run(slot, player);
  } else if (t.state[slot] == kEnemyDying) {
    // A kind without die is freed at once when dying.
    if (def->die != nullptr) {
      def->die(slot);
    } else {
      freeEnemy(slot);
    }
  }
}

}  // namespace enemy
