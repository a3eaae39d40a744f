#include "core/key_config.h"

#include <vector>

#include "base/bytes.h"
#include "platform/platform.h"

namespace core {

KeyConfig keyConfig = {{0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}};

void decodeKeyConfig(const std::vector<uint8_t>& bytes, KeyConfig& config) {
  // The masks are taken as they are. A short file fills the masks it holds
  // whole; the others keep their defaults.
  base::ByteReader reader(bytes);
  for (int i = 0; i < kKeyActions; ++i) config.masks[i] = reader.remaining() >= 4 ? reader.i32() : 0x10 << i;
}

void setDefaultKeyConfig() { decodeKeyConfig({}, keyConfig); }

void writeKeyConfig() {
  std::vector<uint8_t> bytes;
  base::ByteWriter writer(bytes);
  for (int32_t mask : keyConfig.masks) writer.i32(mask);
  // A file that cannot be written is not reported.
  platform::writeFileAtomic(kKeyConfigPath, bytes.data(), bytes.size());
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
