#include "combat/player_pool.h"

namespace combat {

core::ObjectPool<PlayerFields> PlayerPool;

}  // namespace combat
