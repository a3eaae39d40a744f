/*
 * Plays one story scene. It loads four fixed pictures, reads the scene's script resource into the
 * file-level script, and loads the pictures named by its "#g" lines into the file-level pictures
 * table. It then loops: assembleStoryPage builds a page and showPage runs frames until shot or
 * bomb. Because script, pictures and pictureTotal are shared file state, only one scene can play
 * at a time. releaseScene must run on every exit, including a missing script.
 */
#include "frontend/story_scene.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

#include "core/frame_pacing.h"
#include "core/graphics_resources.h"
#include "core/key_config.h"
#include "core/sound_resources.h"
#include "frontend/story_script.h"
#include "platform/platform.h"

namespace frontend {

namespace {

// Indexed by scene number. Any number outside 0..4 plays scene 0's script.
constexpr const char* kSceneScripts[] = {"data\\demo_01_01.txt", "data\\demo_02_01.txt", "data\\demo_02_02.txt",
                                         "data\\demo_03_01.txt", "data\\demo_03_02.txt"};

constexpr int kFontSize = 24;
constexpr int kTextLeft = 64;
constexpr int kTextTop = 324;
constexpr int kLineSpacing = 24;
// pulse swings between -64 and 64 in steps of 2. The prompt alphas then range from 128 to 255 (the
// upper value capped) and from 64 to 192.
constexpr int kPulseLimit = 64;

// The four pictures every scene shows, in their loading order.
struct FixedPictures {
  platform::GraphHandle background, frame, prompt1, prompt2;
};

// One scene's pictures: handle -1 for a picture line that names nothing
// loadable, so the indices still follow the script's "#g" lines.
struct ScenePicture {
  platform::GraphHandle handle;
  int32_t x, y;
};

// Script store and pictures of the scene playing; one scene at a time.
StoryScript script;
ScenePicture pictures[kStoryMaxPictures];
int pictureTotal = 0;

void loadScenePictures() {
  pictureTotal = 0;
  // A slot is taken for every "g" line before it is parsed. A bad line therefore leaves handle -1,
  // and later lines keep the indices the cursor counts.
  for (int i = 0; i < script.storedCount && pictureTotal < kStoryMaxPictures; ++i) {
    if (!isStoryTag(script, i, 'g')) continue;
    ScenePicture& p = pictures[pictureTotal++];
    p = {-1, 0, 0};
    StoryPictureLine line;
    if (!parseStoryPictureLine(script.lines[i], line)) continue;
    const std::string path = std::string(line.path) + ".bmp";
    // A picture the script names but the game does not have is left out; the
    // scene goes on without it rather than ending the program.
    p = {platform::loadGraph(path.c_str()), line.x, line.y};
  }
}

void releaseScene(const FixedPictures& fixed) {
  for (int i = 0; i < pictureTotal; ++i) platform::deleteGraph(pictures[i].handle);
  pictureTotal = 0;
  platform::deleteGraph(fixed.background);
  platform::deleteGraph(fixed.frame);
  platform::deleteGraph(fixed.prompt1);
  platform::deleteGraph(fixed.prompt2);
}

enum class PageEnd { TurnPage, EndScene };

void drawPage(const FixedPictures& fixed, const StoryCursor& cursor, const StoryPage& page, int pulse) {
  platform::setDrawBlendMode(platform::kBlendNone, 255);
  platform::drawRotaGraph(320, 240, 1.0, 0.0, fixed.background, true);
  // The min keeps the loop inside the loaded table when the cursor has counted more picture lines
  // than could be stored.
  const int last = std::min(cursor.pictureCount, pictureTotal);
  for (int i = cursor.firstShownPicture; i < last; ++i) {
    platform::drawRotaGraph(pictures[i].x, pictures[i].y, 1.0, 0.0, pictures[i].handle, true);
  }
  const uint32_t white = platform::getColor(255, 255, 255);
  for (int k = 0; k < page.lineCount; ++k) {
    const int i = page.line[k];
    // Empty lines are not drawn but still take their row. For example, line k = 2 sits at y = 324
    // + 48 = 372.
    if (script.length[i] > 0) platform::drawString(kTextLeft, kTextTop + kLineSpacing * k, script.lines[i], white);
  }
  platform::drawRotaGraph(320, 240, 1.0, 0.0, fixed.frame, true);
  // The text is drawn before the frame picture, so the frame is laid over it. Blending is reset to
  // none afterwards so later draws start opaque.
  platform::setDrawBlendMode(platform::kBlendAlpha, std::min(255, 192 + pulse));
  platform::drawRotaGraph(120, 464, 1.0, 0.0, fixed.prompt1, true);
  platform::setDrawBlendMode(platform::kBlendAlpha, 128 + pulse);
  platform::drawRotaGraph(520, 464, 1.0, 0.0, fixed.prompt2, true);
  platform::setDrawBlendMode(platform::kBlendNone, 255);
}

// The page's frame loop: shot turns the page, bomb ends the scene, each only
// after a frame on which nothing was held.
PageEnd showPage(const FixedPictures& fixed, const StoryCursor& cursor, const StoryPage& page) {
  int pulse = 0, pulseStep = 1;
  bool waitRelease = true;
  for (;;) {
    pulse += 2 * pulseStep;
    // An overshoot is pulled back to the limit and the direction flips. For example, from 64 the
    // next step gives 66, which is set back to 64 and the pulse turns downward.
    if (std::abs(pulse) > kPulseLimit) {
      pulse = pulse > 0 ? kPulseLimit : -kPulseLimit;
      pulseStep = -pulseStep;
    }
    drawPage(fixed, cursor, page, pulse);
    const int pad = platform::padState();
    bool turn = false, skip = false;
    if (!waitRelease) {
      turn = (pad & core::keyConfig.masks[core::kKeyShot]) != 0;
      // Shot is tested first, so holding both buttons turns the page instead of ending the scene.
      skip = !turn && (pad & core::keyConfig.masks[core::kKeyBomb]) != 0;
      if (turn || skip) core::playEffect(core::kSeGet1);
    }
    // Cleared after the test, so a button carried over from the previous page counts only after a
    // frame with every low 16 bit clear.
    if ((pad & 0xFFFF) == 0) waitRelease = false;
    core::endFrame();
    // The function returns after endFrame, so the frame that received the press is still
    // presented.
    if (turn) return PageEnd::TurnPage;
    if (skip) return PageEnd::EndScene;
  }
}

}  // namespace

const char* storySceneScript(int sceneNumber) {
  const bool known = sceneNumber >= 0 && sceneNumber < static_cast<int>(std::size(kSceneScripts));
  return kSceneScripts[known ? sceneNumber : 0];
}

void (*storyScene)(int sceneNumber) = runStoryScene;

void runStoryScene(int sceneNumber) {
  // Sets the pacer's start times to the current clocks before the first frame of the scene is
  // paced.
  core::framePacer.frameStartMillis = platform::nowMillis();
  core::framePacer.frameStartMicros = platform::preciseMicros();
  FixedPictures fixed;
  fixed.background = core::loadOrFail("data\\bg_01.bmp");
  fixed.frame = core::loadOrFail("data\\waku_01.bmp");
  fixed.prompt1 = core::loadOrFail("data\\botan1.bmp");
  fixed.prompt2 = core::loadOrFail("data\\botan2.bmp");
  platform::setFontSize(kFontSize);

  std::vector<uint8_t> bytes;
  // Without a script, the fixed pictures are freed and the scene returns without showing a page.
  if (!platform::readResource(storySceneScript(sceneNumber), bytes)) {
    releaseScene(fixed);
    return;
  }
  readStoryScript(bytes.data(), bytes.size(), script);
  loadScenePictures();

  StoryCursor cursor;
  StoryPage page;
  while (assembleStoryPage(script, cursor, page)) {
    if (showPage(fixed, cursor, page) == PageEnd::EndScene) break;
    // The next page starts where this one stopped reading. Bomb leaves the loop and skips the
    // scene's remaining pages.
    cursor.pageStart = cursor.linesConsumed;
  }
  releaseScene(fixed);
}

}  // namespace frontend
