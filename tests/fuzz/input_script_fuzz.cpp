// velmora-sim's input script parser on arbitrary text.
#include <cstddef>
#include <cstdint>

#include "input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::InputScript script;
  std::string error;
  if (sim::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), script, error))
    script.padAt(33);
  return 0;
}
