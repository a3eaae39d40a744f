// The parts of velmora-assets. Each generator writes its share of the game data
// from the sources under `contentDir` into the game folder `gameDir` (which holds
// data, up_data02, sound, save). Files whose bytes did not change are left alone.
// Each returns false after printing what went wrong.
#pragma once

#include <string>

namespace assets {

struct GeneratorContext {
  std::string contentDir;  // the repository's content/ folder
  std::string gameDir;     // the runnable game folder
  bool verbose = false;
};

// Sprite sheets: ships, options, items, enemies, bosses, shots, bullets, explosions.
bool generateSpritePictures(const GeneratorContext& ctx);
// Screens and panels: splash, title, menus, frames, HUD, dialogue, faces, tiles,
// story backgrounds, selection pictures, manual and explanation pages, stage clears.
bool generateScreenPictures(const GeneratorContext& ctx);
bool generateBitmapFonts(const GeneratorContext& ctx);  // data\font_*.bmp
bool generateStoryScripts(const GeneratorContext& ctx); // story scene scripts (CP932)
bool generateDialogue(const GeneratorContext& ctx);     // boss dialogue tables (CP932)
bool generateMaps(const GeneratorContext& ctx);         // data\map_*.fmf

}  // namespace assets
