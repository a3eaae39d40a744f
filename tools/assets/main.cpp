// velmora-assets: writes every picture, bitmap font, story script, dialogue table
// and map the game reads into the game folder, from the sources in content/.
//
//   velmora-assets --content <content dir> --out <game dir> [--verbose]
//   velmora-assets --content <content dir> --contact-sheets <dir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "contact_sheets.h"
#include "generators.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: velmora-assets --content DIR --out GAME_DIR [--verbose]\n"
               "       velmora-assets --content DIR --contact-sheets OUT_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  assets::GeneratorContext ctx;
  std::string contactDir;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(arg, "--content") == 0 && hasValue) {
      ctx.contentDir = argv[++i];
    } else if (std::strcmp(arg, "--out") == 0 && hasValue) {
      ctx.gameDir = argv[++i];
    } else if (std::strcmp(arg, "--contact-sheets") == 0 && hasValue) {
      contactDir = argv[++i];
    } else if (std::strcmp(arg, "--verbose") == 0) {
      ctx.verbose = true;
    } else {
      return usage();
    }
  }
  if (ctx.contentDir.empty() || (ctx.gameDir.empty() && contactDir.empty())) return usage();

  if (!contactDir.empty()) return assets::writeContactSheets(ctx, contactDir) ? 0 : 1;

  struct Step {
    const char* name;
    bool (*run)(const assets::GeneratorContext&);
  };
  const Step steps[] = {
      {"sprites", assets::generateSpritePictures}, {"screens", assets::generateScreenPictures},
      {"fonts", assets::generateBitmapFonts},      {"story", assets::generateStoryScripts},
      {"dialogue", assets::generateDialogue},      {"maps", assets::generateMaps},
  };
  for (const Step& step : steps) {
    const auto start = std::chrono::steady_clock::now();
    if (!step.run(ctx)) {
      std::fprintf(stderr, "velmora-assets: %s failed\n", step.name);
      return 1;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("velmora-assets: %-9s done in %lld ms\n", step.name, static_cast<long long>(ms));
  }
  return 0;
}
