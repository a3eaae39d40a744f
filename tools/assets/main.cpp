// velmora-assets: writes every picture, bitmap font, story script, dialogue table
// and map the game reads into the game folder, from the sources in content/.
//
//   velmora-assets --content <content dir> --out <game dir> [--verbose]
//   velmora-assets --content <content dir> --contact-sheets <dir>
//   velmora-assets [--content <content dir>] --preview-map N --out FILE.png
//   velmora-assets --icons <dir>
//   velmora-assets --png <file.bmp> --out <file.png>
#include <chrono>
#include <cstdio>
#include <string>

#include "app_icon.h"
#include "bmp_to_png.h"
#include "common/cli.h"
#include "contact_sheets.h"
#include "generators.h"
#include "map_preview.h"

namespace {

constexpr const char* kTool = "velmora-assets";
constexpr const char* kUsage =
    "usage: velmora-assets --content DIR --out GAME_DIR [--verbose]\n"
    "       velmora-assets --content DIR --contact-sheets OUT_DIR\n"
    "       velmora-assets [--content DIR] --preview-map N --out FILE.png\n"
    "       velmora-assets --icons ICON_DIR\n"
    "       velmora-assets --png FILE.bmp --out FILE.png\n"
    "       velmora-assets --help\n"
    "Writes the game's pictures, bitmap fonts, story scripts, dialogue tables and maps from the\n"
    "sources in DIR (content/) into GAME_DIR, or contact sheets of every picture into OUT_DIR.\n"
    "--preview-map draws map N (1..6 the stages, 7 the extra stage) as a PNG picture: its tile\n"
    "layers with every spawn marked by the kind it makes and its code (DIR defaults to the\n"
    "repository's content/). --icons writes the game's icon at every size an icon theme\n"
    "asks for (ICON_DIR/<N>x<N>/apps/velmora4.png); --png turns a 24-bit BMP (a screenshot)\n"
    "into a PNG picture.\n";

}  // namespace

int main(int argc, char** argv) {
  if (cli::printHelpIfAsked(argc, argv, kUsage)) return 0;
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  assets::GeneratorContext ctx;
  std::string contactDir;
  std::string iconDir;
  std::string bmpFile;
  int previewMap = 0;
  // Options may come in any order, and a repeated option keeps its last value. value() advances i
  // past the option's argument, so that argument is never read as an option.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      // cli::fail is called when an option that needs a value is the last argument.
      if (i + 1 >= argc) cli::fail(kTool, arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--content") {
      ctx.contentDir = value();
    } else if (arg == "--out") {
      ctx.gameDir = value();
    } else if (arg == "--contact-sheets") {
      contactDir = value();
    } else if (arg == "--preview-map") {
      // cli::number limits the map to 1..7. previewMap stays 0 when the option is absent, which
      // the > 0 test below reads as "no preview".
      previewMap = static_cast<int>(cli::number(kTool, arg, value(), 1, 7));
    } else if (arg == "--png") {
      bmpFile = value();
    } else if (arg == "--icons") {
      iconDir = value();
    } else if (arg == "--verbose") {
      ctx.verbose = true;
    } else {
      cli::fail(kTool, "unknown option " + arg);
    }
  }
  // Modes are chosen in this order: --icons, then --png, then --preview-map, then contact sheets,
  // then the full build. Options that belong only to a later mode are ignored.
  if (!iconDir.empty()) return assets::writeAppIcons(iconDir) ? 0 : 1;
  if (!bmpFile.empty()) {
    // --out is reused: for --png and --preview-map it names the PNG file, not the game folder.
    if (ctx.gameDir.empty()) cli::fail(kTool, "--png needs --out FILE.png");
    cli::requireExisting(kTool, bmpFile);
    return assets::convertBmpToPng(bmpFile, ctx.gameDir) ? 0 : 1;
  }
  if (previewMap > 0) {
    // Only the preview falls back to a built-in content folder. The contact-sheet and full-build
    // modes need --content.
    if (ctx.contentDir.empty()) ctx.contentDir = VELMORA_DEFAULT_CONTENT_DIR;
    if (ctx.gameDir.empty()) cli::fail(kTool, "--preview-map needs --out FILE.png");
    cli::requireExisting(kTool, ctx.contentDir);
    return assets::writeMapPreview(ctx, previewMap, ctx.gameDir) ? 0 : 1;
  }
  if (ctx.contentDir.empty()) cli::fail(kTool, "--content DIR is needed");
  if (ctx.gameDir.empty() && contactDir.empty()) cli::fail(kTool, "--out GAME_DIR or --contact-sheets OUT_DIR is needed");
  cli::requireExisting(kTool, ctx.contentDir);

  // When both --contact-sheets and --out are given, only the contact sheets are written.
  if (!contactDir.empty()) return assets::writeContactSheets(ctx, contactDir) ? 0 : 1;

  struct Step {
    const char* name;
    bool (*run)(const assets::GeneratorContext&);
  };
  // The steps run in this order and stop at the first failure with exit code 1. Files written by
  // earlier steps stay in place.
  const Step steps[] = {
      {"sprites", assets::generateSpritePictures}, {"screens", assets::generateScreenPictures},
      {"fonts", assets::generateBitmapFonts},      {"story", assets::generateStoryScripts},
      {"dialogue", assets::generateDialogue},      {"maps", assets::generateMaps},
  };
  for (const Step& step : steps) {
    // Each step is timed on the monotonic clock and reported in milliseconds.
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
