#include "records/records_screen.h"

#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/main_loop.h"
#include "core/sheet_layout.h"
#include "core/sound_resources.h"
#include "core/text_draw.h"

namespace records {

void showMessage(int font, int frames, const char* line1, const char* line2, const char* line3) {
  const char* lines[] = {line1, line2, line3};
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < 3; ++i) {
      if (lines[i]) core::drawText(font, 16, 16 + 16 * i, lines[i]);
    }
    core::endFrame();
  }
}

int32_t stepToward(int32_t value, int32_t target, int32_t step, int32_t lo, int32_t hi) {
  if (value < target) value += step;
  if (value > target) value -= step;
  return value < lo ? lo : (value > hi ? hi : value);
}

int menuPad() { return platform::padState() & 0xFFF; }

bool confirmPressed(int pad) { return (pad & 0xFF0) == core::keyConfig.masks[core::kKeyShot]; }
bool shotHeld(int pad) { return (pad & core::keyConfig.masks[core::kKeyShot]) != 0; }
bool bombHeld(int pad) { return (pad & core::keyConfig.masks[core::kKeyBomb]) != 0; }

void listMenuStart(ListMenu& menu, int rows, int32_t startAlpha) {
  menu.rows = rows < 1 ? 1 : (rows > kListMaxRows ? kListMaxRows : rows);
  menu.cursor = 0;
  menu.locked = true;
  for (int32_t& a : menu.alpha) a = startAlpha;
}

void listMenuFade(ListMenu& menu) {
  for (int i = 0; i < menu.rows; ++i) {
    menu.alpha[i] = stepToward(menu.alpha[i], i == menu.cursor ? 255 : 96, 16, 96, 255);
  }
}

ListAction listMenuStep(ListMenu& menu, int pad) {
  if (pad == 0) menu.locked = false;
  if (menu.locked) return ListAction::None;
  if (pad & platform::kPadDown) {
    core::playEffect(core::menuCursorSound);
    menu.cursor = (menu.cursor + 1) % menu.rows;
    menu.locked = true;
  }
  if (pad & platform::kPadUp) {
    core::playEffect(core::menuCursorSound);
    menu.cursor = (menu.cursor + menu.rows - 1) % menu.rows;
    menu.locked = true;
  }
  if (confirmPressed(pad)) {
    core::playEffect(core::menuConfirmSound);
    menu.locked = true;
    return ListAction::Confirm;
  }
  return ListAction::None;
}

void loadMenuFrame(MenuFrame& frame) {
  const layout::SheetLayout* sheet = layout::findSheet("waku_title.bmp");
  const layout::PieceCut* piece = sheet ? layout::findPiece(*sheet, "strip") : nullptr;
  if (!sheet || !piece) return;
  char path[128];
  layout::sheetPath(*sheet, core::activeContentMode, path, sizeof path);
  frame.source = core::loadOrFail(path);
  for (int i = 0; i < 2 && i < piece->count; ++i) {
    frame.strips[i] = platform::derivationGraph(piece->x + i * piece->w, piece->y, piece->w, piece->h, frame.source);
  }
}

void drawMenuFrame(const MenuFrame& frame) {
  platform::setDrawBlendMode(platform::kBlendNone, 0);
  platform::drawRotaGraph(60, 240, 1.0, 0.0, frame.strips[0], true);
  platform::drawRotaGraph(580, 240, 1.0, 0.0, frame.strips[1], true);
}

void releaseMenuFrame(MenuFrame& frame) {
  for (platform::GraphHandle& strip : frame.strips) {
    platform::deleteGraph(strip);
    strip = -1;
  }
  platform::deleteGraph(frame.source);
  frame.source = -1;
}

}  // namespace records
