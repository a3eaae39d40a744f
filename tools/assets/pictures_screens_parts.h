// The parts of the screen-picture generator, one per group of pictures, and the
// shared way each picture is made: look its size and folder up in the layout
// table, paint it, save it.
#pragma once

#include <functional>

#include "canvas.h"
#include "generators.h"

namespace assets::screens {

// Paints `file` (a name of the screen layout table) at the table's size and
// writes it into its folder(s). False after printing the reason.
bool paintSheet(const GeneratorContext& ctx, const char* file, const std::function<void(Canvas&)>& paint);

// The player characters and boss speakers drawn as portraits.
enum class Person { Pelland, Ivo, Brix, Solet, Tambre, Ewa, Rosso, Mirene, Graus, Seraph, Noctia };
// Expression 0 calm, 1 smile, 2 angry, 3 hurt / surprised.
// Draws the bust into the box (x, y, size x size) of `cr`, no background.
void drawBust(cairo_t* cr, Person who, int expression, double x, double y, double size);
// A framed portrait card (background, bust, frame) filling the box.
void drawPortraitCard(cairo_t* cr, Person who, int expression, double x, double y, double w, double h);

bool generateTiles(const GeneratorContext& ctx);      // hai_*.bmp
// The tile sheet of stage map `index` (0..6 in the order of the map files:
// stages 1..6, then the extra stage), or nullptr past the last; and its
// painting, on a canvas of the sheet's size in the layout table.
const char* tileSheetFile(int index);
void paintTileSheet(int index, Canvas& canvas);
bool generateFaces(const GeneratorContext& ctx);      // face_01, face_02
bool generateDialoguePictures(const GeneratorContext& ctx);  // mes_bos, mes_bos_NN
bool generateHud(const GeneratorContext& ctx);        // waku_02, waku_title, geji_02
bool generateMenus(const GeneratorContext& ctx);      // splash, title, logo, menus, selection, manual
bool generateStory(const GeneratorContext& ctx);      // story scene pictures, stage-clear pictures

}  // namespace assets::screens
