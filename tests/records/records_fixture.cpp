#include "records/records_fixture.h"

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

}  // namespace recordstest
