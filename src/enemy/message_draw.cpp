// Drawing of the banners and dialogue boxes over the play field.
//
// Messages find their pictures in one table indexed by image * 8 + frame:
//   image 0      frames 0 and 1 the two warning-tape frames, frame 3 the warning plate
//   image 1      frame 0 the dialogue window's back, frame 1 its frame (entries 8, 9)
//   image 5 + 2k the stage's banner row k: its title plate (320 x 64)
//   image 6 + 2k the same row's name plate (320 x 128)
//   rows 16, 17  the pilots' portraits, four expressions each
//   rows 32..36  the bosses' portraits, four expressions each
// Other entries are empty and draw nothing.
#include <algorithm>

#include "core/fixed_math.h"
#include "core/graphics_resources.h"
#include "core/run_state.h"
#include "enemy/messages.h"
#include "platform/platform.h"

namespace enemy {

namespace {

constexpr int kWindowBackEntry = 8;
constexpr int kWindowFrameEntry = 9;

void drawBanner(int s) {
  const MessageFields& m = MessagePool;
  // The banners shimmer: additive on even frames.
  const int mode = core::frameCounter % 2 == 0 ? platform::kBlendAdd : platform::kBlendAlpha;
  platform::setDrawBlendMode(mode, std::clamp(m.msgAlpha[s], 0, 255));
  platform::drawRotaGraph(core::toPixel(m.msgX[s]) + 320, core::toPixel(m.msgY[s]), m.msgScale[s] / 65536.0,
                          m.msgRotation[s] * core::kAngleToRadians, messageGraphic(m.image[s] * 8 + m.frame[s]),
                          true, m.stripRow[s] == 1);
}

void drawDialogue(int s) {
  const MessageFields& m = MessagePool;
  const int x = core::toPixel(m.msgX[s]);
  const int y = core::toPixel(m.msgY[s]);
  // Only the portrait grows and spins; the window and text come at full size.
  platform::setDrawBlendMode(platform::kBlendAlpha, std::clamp(m.msgAlpha[s] - 64, 0, 255));
  platform::drawRotaGraph(x + 320, y + 56, 1.0, 0.0, messageGraphic(kWindowBackEntry), true);
  const uint32_t white = platform::getColor(255, 255, 255);
  for (int line = 0; line < kDialogueLines; ++line) {
    if (m.lines[s][line][0] != '\0') platform::drawString(x + 136, y + 8 + 24 * line, m.lines[s][line], white);
  }
  platform::setDrawBlendMode(platform::kBlendAlpha, std::clamp(m.msgAlpha[s], 0, 255));
  platform::drawRotaGraph(x + 320, y + 56, 1.0, 0.0, messageGraphic(kWindowFrameEntry), true);
  const int side = m.faceSide[s];
  platform::drawRotaGraph(x - side * 128 + 320, y + side * 120 + 56, m.msgScale[s] / 65535.0,
                          m.msgRotation[s] * core::kAngleToRadians,
                          messageGraphic(m.face[s] * 8 + m.expression[s]), true);
}

}  // namespace

int messageGraphic(int32_t entry) {
  if (entry < 0) return -1;
  const int32_t image = entry / 8;
  const int32_t frame = entry % 8;
  if (image == 0) {
    if (frame < 2) return core::MessageGraphics.tapeStrip[frame];
    return frame == 3 ? core::MessageGraphics.warningPlate : -1;
  }
  if (image == 1) {
    if (frame == 0) return core::MessageGraphics.windowBack;
    return frame == 1 ? core::MessageGraphics.windowFrame : -1;
  }
  if (image >= 5 && image <= 12) return frame == 0 ? core::DialogueStrips[(image - 5) / 2][(image - 5) % 2] : -1;
  if (frame >= 4) return -1;
  if (image == 16 || image == 17) return core::PlayerFaces[(image - 16) * 4 + frame];
  if (image >= 32 && image <= 36) return core::BossFaces[(image - 32) * 4 + frame];
  return -1;
}

void drawMessages() {
  for (int s = 0; s < kMessageSlots; ++s) {
    if (MessagePool.msgActive[s] == 0) continue;
    if (MessagePool.msgType[s] == kMessageDialogue) {
      drawDialogue(s);
    } else {
      drawBanner(s);
    }
  }
  platform::setDrawBlendMode(platform::kBlendAlpha, 255);
}

}  // namespace enemy
