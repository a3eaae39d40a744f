#include "combat/player_pool.h"

namespace combat {

PlayerPoolT PlayerPool;

}  // namespace combat
