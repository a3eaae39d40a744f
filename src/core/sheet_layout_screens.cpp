// Screen half of the layout table: panels, frames, HUD pieces, dialogue pictures,
// portraits, stage tiles, menu and story pictures. Pictures the game draws whole
// have no pieces; the others list every rectangle the game cuts, by name.
#include "core/sheet_layout.h"

namespace core::layout {

namespace {

constexpr std::span<const SetCut> noSets() { return {}; }

// The four 120 x 480 frame strips: 0 and 1 the play panels (left, right),
// 2 and 3 the panels of the loading, results and ranking screens.
constexpr PieceCut kPlayFrame[] = {{"strip", 0, 0, 120, 480, 4, 4}};
// The menu frame strips: left and right piece.
constexpr PieceCut kMenuFrame[] = {{"strip", 0, 0, 120, 480, 2, 2}};

// HUD gauge sheet: gauge frames (bar window at +8, +12), the bar the gauges are
// cut from, the life and bomb icons (8 frames each), the enemy strength gauge.
constexpr PieceCut kGauges[] = {
    {"gaugeBar", 0, 16, 114, 16, 1, 1},
    {"icons", 0, 32, 16, 16, 16, 8},
    {"lifeIcon", 0, 32, 16, 16, 8, 8},
    {"bombIcon", 0, 48, 16, 16, 8, 8},
    {"bombGaugeFrame", 0, 64, 128, 32, 1, 1},
    {"grazeGaugeFrame", 0, 96, 128, 32, 1, 1},
    {"gaugeFrame", 0, 64, 128, 32, 2, 1},
    {"enemyGaugeBar", 0, 192, 64, 4, 1, 1},
    {"enemyGaugeFrame", 0, 196, 68, 8, 1, 1},
};

// Dialogue pieces: the two warning-tape frames, the warning plate, the window's
// translucent back and its frame.
constexpr PieceCut kMessages[] = {
    {"tapeStrip", 0, 0, 320, 64, 2, 1},
    {"warningPlate", 320, 0, 128, 64, 1, 1},
    {"windowBack", 0, 128, 400, 112, 1, 1},
    {"windowFrame", 0, 256, 400, 112, 1, 1},
};

// Faces: 128 x 128, four expressions to a row.
constexpr PieceCut kPlayerFaces[] = {{"face", 0, 0, 128, 128, 8, 4}};
constexpr PieceCut kBossFaces[] = {{"face", 0, 0, 128, 128, 20, 4}};

// Boss banner rows: row k holds a 320 x 64 title plate at y = 192k and a
// 320 x 128 name plate at y = 192k + 64.
constexpr PieceCut kBanners[] = {
    {"titlePlate0", 0, 0, 320, 64, 1, 1},   {"namePlate0", 0, 64, 320, 128, 1, 1},
    {"titlePlate1", 0, 192, 320, 64, 1, 1}, {"namePlate1", 0, 256, 320, 128, 1, 1},
    {"titlePlate2", 0, 384, 320, 64, 1, 1}, {"namePlate2", 0, 448, 320, 128, 1, 1},
    {"titlePlate3", 0, 576, 320, 64, 1, 1}, {"namePlate3", 0, 640, 320, 128, 1, 1},
};
constexpr std::span<const PieceCut> bannerRows(int rows) { return std::span<const PieceCut>(kBanners, 2 * rows); }

// Stage tiles: 64 x 64, the left eight of every sixteen tile numbers
// (cell i is tile (i / 8) x 16 + i mod 8).
constexpr PieceCut kTiles[] = {{"tile", 0, 0, 64, 64, 128, 8}};

// Difficulty strips (easy, normal, hard, score attack) and the six character
// introduction strips.
constexpr PieceCut kDifficultyStrips[] = {{"strip", 0, 0, 320, 128, 4, 1}};
constexpr PieceCut kIntroStrips[] = {{"strip", 0, 0, 400, 80, 6, 1}};

constexpr std::span<const PieceCut> noPieces() { return {}; }

constexpr SheetLayout whole(const char* file, Folder folder, int w, int h) {
  return {file, folder, w, h, 0, noSets(), noPieces()};
}

constexpr SheetLayout kScreenSheets[] = {
    // Frames, panels and HUD.
    {"waku_02.bmp", Folder::UpData02, 480, 480, 0, noSets(), kPlayFrame},
    {"waku_title.bmp", Folder::UpData02, 240, 480, 0, noSets(), kMenuFrame},
    {"geji_02.bmp", Folder::UpData02, 256, 256, 0, noSets(), kGauges},
    // Start-up splash: the back (drawn doubled), the rising emblem, the line below.
    whole("splash_back.bmp", Folder::UpData02, 320, 240),
    whole("splash_aho.bmp", Folder::UpData02, 192, 64),
    whole("splash_sita.bmp", Folder::UpData02, 224, 24),
    // Title, results, menu background and logo.
    whole("title.bmp", Folder::Data, 640, 480),
    whole("title_02.bmp", Folder::Data, 640, 480),
    whole("title_03.bmp", Folder::Data, 640, 480),
    whole("rogo.bmp", Folder::Data, 256, 112),
    // Menus of the front end.
    whole("conf_bg.bmp", Folder::UpData02, 640, 480),
    whole("rank_bg.bmp", Folder::UpData02, 640, 960),
    whole("manual.bmp", Folder::UpData02, 640, 480),
    whole("setsumei_00.bmp", Folder::UpData02, 640, 480),
    whole("setsumei_01.bmp", Folder::UpData02, 640, 480),
    {"nanido.bmp", Folder::UpData02, 320, 512, 0, noSets(), kDifficultyStrips},
    {"syoukai.bmp", Folder::UpData02, 400, 480, 0, noSets(), kIntroStrips},
    whole("sentaku_00.bmp", Folder::Data, 288, 320),
    whole("sentaku_01.bmp", Folder::Data, 288, 320),
    whole("sentaku_02.bmp", Folder::Data, 288, 320),
    whole("sentaku_03.bmp", Folder::Data, 288, 320),
    whole("sentaku_04.bmp", Folder::Data, 288, 320),
    whole("sentaku_05.bmp", Folder::Data, 288, 320),
    // Boss dialogue: faces, window and tape, per-stage banners.
    {"face_01.bmp", Folder::Data, 512, 256, 0, noSets(), kPlayerFaces},
    {"face_02.bmp", Folder::Data, 512, 640, 0, noSets(), kBossFaces},
    {"mes_bos.bmp", Folder::Data, 448, 384, 0, noSets(), kMessages},
    {"mes_bos_01.bmp", Folder::Data, 320, 768, 1, noSets(), bannerRows(4)},
    {"mes_bos_02.bmp", Folder::Data, 320, 384, 2, noSets(), bannerRows(2)},
    {"mes_bos_03.bmp", Folder::Data, 320, 576, 3, noSets(), bannerRows(3)},
    {"mes_bos_04.bmp", Folder::Data, 320, 576, 4, noSets(), bannerRows(3)},
    {"mes_bos_05.bmp", Folder::Data, 320, 576, 5, noSets(), bannerRows(3)},
    {"mes_bos_06.bmp", Folder::Data, 320, 384, 6, noSets(), bannerRows(2)},
    {"mes_bos_ex01.bmp", Folder::Data, 320, 192, 11, noSets(), bannerRows(1)},
    // Stage tiles.
    {"hai_01.bmp", Folder::Data, 512, 1024, 1, noSets(), kTiles},
    {"hai_02.bmp", Folder::Data, 512, 1024, 2, noSets(), kTiles},
    {"hai_03.bmp", Folder::Data, 512, 1024, 3, noSets(), kTiles},
    {"hai_04.bmp", Folder::Data, 512, 1024, 4, noSets(), kTiles},
    {"hai_05.bmp", Folder::Data, 512, 1024, 5, noSets(), kTiles},
    {"hai_06.bmp", Folder::Data, 512, 1024, 6, noSets(), kTiles},
    {"hai_ex01.bmp", Folder::Data, 512, 1024, 11, noSets(), kTiles},
    // Story scenes: background, frame, the two button prompts, scene pictures.
    whole("bg_01.bmp", Folder::Data, 640, 480),
    whole("waku_01.bmp", Folder::Data, 640, 480),
    whole("botan1.bmp", Folder::Data, 192, 32),
    whole("botan2.bmp", Folder::Data, 192, 32),
    whole("st_land.bmp", Folder::Data, 448, 272),
    whole("st_fleet.bmp", Folder::Data, 448, 272),
    whole("st_citadel.bmp", Folder::Data, 448, 272),
    whole("st_hangar.bmp", Folder::Data, 448, 272),
    whole("st_pelland.bmp", Folder::Data, 208, 288),
    whole("st_ivo.bmp", Folder::Data, 208, 288),
    whole("st_noctia.bmp", Folder::Data, 208, 288),
    // Stage-clear pictures.
    whole("cg_c_01.bmp", Folder::Data, 640, 480),
    whole("cg_c_02.bmp", Folder::Data, 640, 480),
    whole("cg_c_03.bmp", Folder::Data, 640, 480),
    whole("cg_c_04.bmp", Folder::Data, 640, 480),
    whole("cg_c_05.bmp", Folder::Data, 640, 480),
    whole("cg_c_06.bmp", Folder::Data, 640, 480),
    whole("cg_c_07.bmp", Folder::Data, 640, 480),
    whole("cg_c_08.bmp", Folder::Data, 640, 480),
    whole("cg_c_09.bmp", Folder::Data, 640, 480),
    whole("cg_c_10.bmp", Folder::Data, 640, 480),
    whole("cg_c_11.bmp", Folder::Data, 640, 480),
    whole("cg_c_12.bmp", Folder::Data, 640, 480),
};

}  // namespace

std::span<const SheetLayout> screenSheets() { return kScreenSheets; }

}  // namespace core::layout
