#include "world/enemy_slots.h"

namespace world {

TekiPoolT TekiPool;

}  // namespace world
