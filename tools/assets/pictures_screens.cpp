// Screens and panels: every picture of the screen layout table.
#include <cstdio>
#include <string>

#include "core/sheet_layout.h"
#include "generators.h"
#include "pictures_screens_parts.h"

namespace assets {

namespace screens {

namespace {
// Saves `canvas` as a 24-bit BMP under the game folder: folder "data" or
// "up_data02". Returns false after printing the error.
bool saveScreen(Canvas& canvas, const std::string& gameDir, const std::string& folder, const std::string& file) {
  const std::string path = gameDir + "/" + folder + "/" + file;
  if (!canvas.writeBmp(path)) {
    std::fprintf(stderr, "velmora-assets: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
}  // namespace

bool paintSheet(const GeneratorContext& ctx, const char* file, const std::function<void(Canvas&)>& paint) {
  const core::layout::SheetLayout* sheet = core::layout::findSheet(file);
  if (sheet == nullptr) {
    std::fprintf(stderr, "velmora-assets: %s is not in the layout table\n", file);
    return false;
  }
  Canvas canvas(sheet->width, sheet->height);
  paint(canvas);
  // A sheet read from either folder by the content option is written to both.
  bool ok = true;
  if (sheet->folder != core::layout::Folder::UpData02) ok = saveScreen(canvas, ctx.gameDir, "data", file) && ok;
  if (sheet->folder != core::layout::Folder::Data) ok = saveScreen(canvas, ctx.gameDir, "up_data02", file) && ok;
  if (ctx.verbose) std::printf("  %s\n", file);
  return ok;
}

}  // namespace screens

bool generateScreenPictures(const GeneratorContext& ctx) {
  using namespace screens;
  return generateTiles(ctx) && generateFaces(ctx) && generateDialoguePictures(ctx) && generateHud(ctx) &&
         generateMenus(ctx) && generateStory(ctx);
}

}  // namespace assets
