// The simulator's --snapshot: the last presented frame as a 24-bit BMP file.
#pragma once

#include <string>

namespace sim {

void writeSnapshot(const std::string& path);

}  // namespace sim
