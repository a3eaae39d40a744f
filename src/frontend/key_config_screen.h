// The key configuration screen: binds the first six actions to pad buttons
// and writes "save\key.dat" when left.
#pragma once

#include <cstdint>

namespace frontend {

// Always returns 0.
int runKeyConfig();
// The button number a mask shows: its highest button 1..8, 0 for none.
int buttonNumber(int32_t mask);

}  // namespace frontend
