// The eight button masks of the key configuration ("save\key.dat").
//
// On disk: the eight masks in action order, int32 little-endian, 32 bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace core {

constexpr int kKeyActions = 8;
// Action indices.
enum KeyAction : int {
  kKeyShot = 0,        // also every menu's confirm button
  kKeyBomb = 1,        // also every menu's cancel button
  kKeyRapidFire = 2,
  kKeyFourth = 3,
  kKeyPause = 4,
  kKeyScreenshot = 5,
  kKeySeventh = 6,
  kKeyEighth = 7,
};

struct KeyConfig {
  int32_t masks[kKeyActions];
};
extern KeyConfig keyConfig;

constexpr const char* kKeyConfigPath = "save\\key.dat";
constexpr int kKeyConfigBytes = 32;

// Default mask of action i: 0x10 << i.
void setDefaultKeyConfig();
// The file's masks into `config`: the defaults, then every mask the bytes hold
// whole (a short file keeps the defaults of the masks it lacks).
void decodeKeyConfig(const std::vector<uint8_t>& bytes, KeyConfig& config);
// Reads the file; when it cannot be opened, sets the defaults and writes them.
void loadKeyConfig();
// Writes the eight masks (32 bytes, little-endian).
void writeKeyConfig();

}  // namespace core
