// velmora-assets --icons DIR: the game's icon for menus and launchers, the
// PELLAND fighter climbing out of a night sky, as PNG pictures at the sizes a
// desktop's icon theme asks for (DIR/<N>x<N>/apps/velmora4.png).
#pragma once

#include <string>

namespace assets {

inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// False after printing why.
bool writeAppIcons(const std::string& iconDir);

}  // namespace assets
