#include "combat/state_hash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace combat {

// Chains each chunk by seeding XXH3 with the hash so far.
void StateHash::add(const void* data, size_t bytes) { value = XXH3_64bits_withSeed(data, bytes, value); }

}  // namespace combat
