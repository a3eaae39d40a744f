#include "core/key_config.h"

#include <vector>

#include "platform/platform.h"

namespace core {

KeyConfig keyConfig = {{0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}};

void decodeKeyConfig(const std::vector<uint8_t>& bytes, KeyConfig& config) {
  // The masks are taken as they are.
  for (int i = 0; i < kKeyActions; ++i) {
    if (bytes.size() < static_cast<size_t>(4 * i + 4)) {
      config.masks[i] = 0x10 << i;
      continue;
    }
    const uint8_t* b = bytes.data() + 4 * i;
    config.masks[i] = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
}

void setDefaultKeyConfig() { decodeKeyConfig({}, keyConfig); }

void writeKeyConfig() {
  uint8_t bytes[kKeyConfigBytes];
  for (int i = 0; i < kKeyActions; ++i) {
    const uint32_t v = static_cast<uint32_t>(keyConfig.masks[i]);
    for (int k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  // A file that cannot be written is not reported.
  platform::writeFileAtomic(kKeyConfigPath, bytes, sizeof bytes);
}

void loadKeyConfig() {
  std::vector<uint8_t> bytes;
  if (!platform::readFile(kKeyConfigPath, bytes)) {
    setDefaultKeyConfig();
    writeKeyConfig();
    return;
  }
  decodeKeyConfig(bytes, keyConfig);
}

}  // namespace core
