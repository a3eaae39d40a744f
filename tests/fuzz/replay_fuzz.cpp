// The replay file reader on arbitrary file bytes. A file it accepts, written
// back and read again, gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "records/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static records::ReplayRecord record;  // 216 kB: not on the stack
  if (records::decodeReplay(std::vector<uint8_t>(data, data + size), record) != records::ReplayRead::Ok) return 0;
  const std::vector<uint8_t> written = records::encodeReplay(record);
  if (records::decodeReplay(written, record) != records::ReplayRead::Ok || records::encodeReplay(record) != written)
    std::abort();
  return 0;
}
