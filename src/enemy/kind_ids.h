// The enemy kinds by name (core/kind_ids.h), spoken in the enemies' own
// namespace.
#pragma once

#include "core/kind_ids.h"

namespace enemy {

using core::KindId;
using enum core::KindId;
using core::kKindCount;

}  // namespace enemy
