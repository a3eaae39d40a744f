// velmora-assets --png FILE.bmp --out FILE.png: a 24-bit BMP (the game's and
// the simulator's screenshots) as a PNG, for publishing.
#pragma once

#include <string>

namespace assets {

// False after printing why (unreadable file, not an uncompressed 24-bit BMP).
bool convertBmpToPng(const std::string& bmpPath, const std::string& pngPath);

}  // namespace assets
