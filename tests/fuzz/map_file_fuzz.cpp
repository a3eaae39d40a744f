// The stage map reader and the spawn list built from it, on arbitrary file
// bytes served as a resource through the platform's file reader.
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "stage/map_file.h"

namespace {

constexpr const char* kMapPath = "data\\map_fuzz.fmf";

struct FuzzBytes final : platform::ResourceSource {
  std::vector<uint8_t> bytes;
  int read(const char*, std::vector<uint8_t>& out) override {
    out = bytes;
    return 1;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzBytes source;
  static const bool added = (platform::addResourceSource(&source), true);
  (void)added;
  source.bytes.assign(data, data + size);
  stage::readMapFile(kMapPath);
  stage::buildSpawnList();
  return 0;
}
