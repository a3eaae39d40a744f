/*
 * Builds the records test world on top of the stage world, with fonts and menu sounds loaded, and
 * expands pad holds into per-frame scripts.
 */
#include "records/records_fixture.h"

#include <utility>

#include "core/sound_resources.h"
#include "core/text_draw.h"

namespace recordstest {

RecordsWorld::RecordsWorld() {
  core::loadBitmapFonts();
  core::menuCursorSound = core::kSeHit;
  core::menuConfirmSound = core::kSeGet1;
}

RecordsWorld::~RecordsWorld() { platform::headless::setFrameHook(nullptr); }

std::vector<int> padScript(std::initializer_list<Hold> holds) {
  std::vector<int> script;
  for (const Hold& h : holds) script.insert(script.end(), static_cast<size_t>(h.frames), h.bits);
  return script;
}

void playFromNow(std::vector<int> script) {
  // Zero-pads one entry per frame already presented, since headless scripts index from the
  // session's start.
  script.insert(script.begin(), static_cast<size_t>(platform::headless::framesPresented()), 0);
  platform::headless::setPadScript(std::move(script));
}

}  // namespace recordstest
