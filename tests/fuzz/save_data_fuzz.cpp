// The save data reader on arbitrary file bytes. A record it accepts must come
// back from the writer as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  core::SaveData read{};
  if (core::decodeSaveData(bytes, read) != core::SaveDataRead::Valid) return 0;
  core::SaveData again{};
  if (core::decodeSaveData(core::encodeSaveData(read), again) != core::SaveDataRead::Valid ||
      std::memcmp(&read, &again, sizeof read) != 0)
    std::abort();
  return 0;
}
