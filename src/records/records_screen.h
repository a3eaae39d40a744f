// What the records screens share besides the menu engine (frontend/menu.h):
// timed messages, the fade of highlighted rows and the pad word they read.
#pragma once

#include <cstdint>

#include "frontend/menu.h"

namespace records {

// Up to three lines at (16, 16), (16, 32), (16, 48) in `font` on an otherwise
// empty screen, for `frames` whole frames.
void showMessage(int font, int frames, const char* line1, const char* line2 = nullptr,
                 const char* line3 = nullptr);

// `value` moved `step` toward `target` (no move when equal), then clamped to
// lo..hi.
int32_t stepToward(int32_t value, int32_t target, int32_t step, int32_t lo, int32_t hi);

// The pad word menus read: directions and the eight buttons.
int menuPad();
using frontend::bombHeld;  // any overlap with the bomb binding
using frontend::shotHeld;  // any overlap with the shot binding

}  // namespace records
