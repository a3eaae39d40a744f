// Small picture and sound files made on the spot for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// A 24-bit BMP of w x h whose pixel (x, y) is colour(x, y) (0x00RRGGBB).
std::vector<uint8_t> makeBmp(int w, int h, const std::function<uint32_t(int, int)>& colour);

// A 16-bit mono WAV: 100 ms of a quiet square wave.
std::vector<uint8_t> makeWav();

}  // namespace testsupport
