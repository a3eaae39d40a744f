// The boss dialogue table parser on arbitrary file bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "enemy/dialogue_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static enemy::DialogueTable table;
  table = {};
  enemy::parseDialogueTable(std::string_view(reinterpret_cast<const char*>(data), size), table);
  return 0;
}
