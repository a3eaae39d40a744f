/*
 * Builds minimal BMP and WAV files in memory, byte by byte, with a little-endian writer, for tests
 * that need real picture or sound data.
 */
#include "support/media_fixtures.h"

namespace testsupport {

namespace {
// Appends the low `bytes` bytes of v, least significant first. For example, put(out, 54, 4)
// appends 36 00 00 00 in hex.
void put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void tag(std::vector<uint8_t>& out, const char* t) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
}
}  // namespace

std::vector<uint8_t> makeBmp(int w, int h, const std::function<uint32_t(int, int)>& colour) {
  // Each row is padded to a multiple of four bytes; w = 5 gives 15 pixel bytes and rowBytes 16.
  const int rowBytes = (w * 3 + 3) / 4 * 4;
  const uint32_t dataBytes = static_cast<uint32_t>(rowBytes * h);
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  put(out, 54 + dataBytes, 4);
  put(out, 0, 4);
  // The pixel data starts after the 14-byte file header and the 40-byte info header written here.
  put(out, 54, 4);
  put(out, 40, 4);
  put(out, static_cast<uint32_t>(w), 4);
  put(out, static_cast<uint32_t>(h), 4);
  put(out, 1, 2);
  put(out, 24, 2);
  put(out, 0, 4);
  put(out, dataBytes, 4);
  put(out, 2835, 4);
  put(out, 2835, 4);
  put(out, 0, 4);
  put(out, 0, 4);
  for (int y = h - 1; y >= 0; --y) {  // bottom-up rows
    for (int x = 0; x < w; ++x) put(out, colour(x, y), 3);
    for (int pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> makeWav() {
  const uint32_t samples = 800, rate = 8000;
  std::vector<uint8_t> out;
  tag(out, "RIFF");
  put(out, 36 + samples * 2, 4);
  tag(out, "WAVE");
  tag(out, "fmt ");
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, 1, 2);
  put(out, rate, 4);
  put(out, rate * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  tag(out, "data");
  put(out, samples * 2, 4);
  // -2000 is cast to uint32, so its low two bytes hold the 16-bit two's complement sample. The
  // sign flips every 20 samples.
  for (uint32_t i = 0; i < samples; ++i) put(out, (i / 20) % 2 ? 2000u : static_cast<uint32_t>(-2000), 2);
  return out;
}

}  // namespace testsupport
