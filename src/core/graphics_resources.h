// Pictures: the load-or-fail rule, the graphic tables objects draw from, the
// pictures that live for the whole process and those one stage loads.
//
// Every cut is taken from the sheet layout table (core/sheet_layout.h), never
// from positions of its own.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace core {

using platform::GraphHandle;

// Loads a picture; when it cannot be loaded, shows the load error box, shuts
// the platform down and ends the program with exit code 0.
GraphHandle loadOrFail(const char* path);

// Graphic tables: an object draws entry gfxSet * 16 + animFrame. Unfilled
// entries are -1 and draw nothing.
constexpr int kGraphicTableSize = 8192;
constexpr int kFramesPerSet = 16;
extern GraphHandle ShipGraphics[kGraphicTableSize];
extern GraphHandle EnemyGraphics[kGraphicTableSize];
extern GraphHandle ShotGraphics[kGraphicTableSize];
extern GraphHandle BulletGraphics[kGraphicTableSize];
extern GraphHandle ItemGraphics[kGraphicTableSize];
extern GraphHandle EffectGraphics[kGraphicTableSize];

// Common pictures, loaded at start-up and kept for the whole process.
extern GraphHandle FrameStrips[4];     // the 120 x 480 strips of "up_data02\waku_02.bmp"
extern GraphHandle TitlePicture;       // "data\title.bmp" for the stage screens
extern GraphHandle TitleMenuPicture;   // "data\title.bmp" again, for the title
extern GraphHandle Title02Picture;     // "data\title_02.bmp"
extern GraphHandle MenuBackground;     // "data\title_03.bmp"
extern GraphHandle LogoPicture;        // "data\rogo.bmp"
extern GraphHandle PlayerFaces[8];     // "data\face_01.bmp"
extern GraphHandle BossFaces[20];      // "data\face_02.bmp"
// Dialogue pieces of "data\mes_bos.bmp".
struct MessagePieces {
  GraphHandle tapeStrip[2];  // 320 x 64 warning tape
  GraphHandle warningPlate;  // 128 x 64
  GraphHandle windowBack;    // 400 x 112
  GraphHandle windowFrame;   // 400 x 112
};
extern MessagePieces MessageGraphics;
// HUD gauge pieces of "up_data02\geji_02.bmp".
struct HudPieces {
  GraphHandle bombGaugeFrame;   // 128 x 32 at (0, 64)
  GraphHandle grazeGaugeFrame;  // 128 x 32 at (0, 96)
  GraphHandle gaugeBar;         // 114 x 16 at (0, 16)
  GraphHandle icons[16];        // 16 x 16, two rows of eight from (0, 32)
  GraphHandle enemyGaugeBar;    // 64 x 4 at (0, 192)
  GraphHandle enemyGaugeFrame;  // 68 x 8 at (0, 196)
};
extern HudPieces HudGraphics;

// Per-stage pictures (from the stage set-up to releaseStageGraphics).
// Boss dialogue banner rows: [k][0] the 320 x 64 title plate, [k][1] the
// 320 x 128 name plate; -1 for rows the stage does not have.
extern GraphHandle DialogueStrips[4][2];
// Tile t (t mod 16 below 8) of the stage's tile picture; -1 otherwise.
extern GraphHandle TileGraphics[256];

// Loads the frame strips, the common sheets and single pictures (start-up, and
// again after a display-mode switch discarded every picture).
void loadCommonGraphics();
// The stage's enemy, boss and dialogue sheets into EnemyGraphics and
// DialogueStrips; picture folders follow activeContentMode. An identifier
// without sheets (7..10) loads nothing.
void loadStageSheets(int32_t stageId);
// The stage's tile picture cut into TileGraphics.
void loadTileGraphics(int32_t stageId);
// Effect group 0 ("data\bakuhatu1.bmp") or 1 ("data\bakuhatu2.bmp").
void loadEffectGraphics(int group);
// Releases every handle the three loaders above made and clears their entries.
void releaseStageGraphics();
// Handles made for the current stage and not yet released.
int stageHandleCount();

// The start-up splash: 120 frames.
void showSplash();

}  // namespace core
