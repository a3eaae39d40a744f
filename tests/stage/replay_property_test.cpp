// The replay property: a run recorded from scripted input and played back
// gives the same state hash on every frame, at normal speed and under
// fast-forward.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/state_hash.h"
#include "stage/stage_fixture.h"

namespace {

constexpr int kFrames = 1500;

struct Recorder {
  static inline std::vector<int> script;
  static inline std::vector<uint64_t> hashes;
  static inline bool playback = false;

  static void before() {
    const size_t i = static_cast<size_t>(core::frameCounter - 33);
    platform::headless::setPad(playback || i >= script.size() ? 0 : script[i]);
  }
  static void after() {
    hashes.push_back(combat::stateHash());
    if (hashes.size() >= kFrames) stage::stageState.stageExit = 1;
  }
};

// Sweeps, diagonals, both fire buttons, a held charge, bombs and a pause.
std::vector<int> busyScript() {
  std::vector<int> s;
  auto hold = [&s](int frames, int bits) { s.insert(s.end(), static_cast<size_t>(frames), bits); };
  for (int lap = 0; lap < 4; ++lap) {
    hold(40, 0x02 | 0x10);
    hold(25, 0x08 | 0x04);
    hold(70, 0x10);           // charge past 60
    hold(15, 0x01 | 0x02 | 0x04);
    hold(30, 0x40);
    hold(3, 0x20);            // bomb
    hold(20, 0);
    hold(60, 0x04 | 0x01 | 0x10);
    hold(2, 0x100);           // pause key, released at once
    hold(60, 0x02 | 0x08);
  }
  return s;
}

class ReplayPropertyTest : public ::testing::Test {
protected:
  std::vector<uint64_t> run(bool playback, bool fast) {
    Recorder::hashes.clear();
    Recorder::playback = playback;
    world.startStage(2, 1, 0, playback);
    core::runState.optionCount = 3;
    combat::placePlayerForStage(combat::PlayerPool);  // with its options
    stage::beforeWorldUpdate = Recorder::before;
    stage::afterWorldUpdate = Recorder::after;
    platform::headless::setKey(platform::kKeyQ, fast);
    int presented = 0;
    platform::headless::setFrameHook([&](int) {
      ++presented;
      if (!playback) {
        // Unpause a held pause after a while, as a player would.
        platform::headless::setPad(core::runState.paused && presented % 40 == 0 ? 0x100 : platform::padState() & ~0x100);
      }
    });
    stage::runStage();
    platform::headless::setFrameHook(nullptr);
    platform::headless::setKey(platform::kKeyQ, false);
    stage::beforeWorldUpdate = nullptr;
    stage::afterWorldUpdate = nullptr;
    presentedFrames = presented;
    return Recorder::hashes;
  }

  stagetest::StageWorld world;
  int presentedFrames = 0;
};

TEST_F(ReplayPropertyTest, PlaybackMatchesTheRecordingOnEveryFrameAtAnySpeed) {
  Recorder::script = busyScript();
  const std::vector<uint64_t> recorded = run(false, false);
  ASSERT_EQ(recorded.size(), static_cast<size_t>(kFrames));
  std::vector<uint8_t> inputs(combat::replayInput, combat::replayInput + combat::kReplayFrames);

  // The recording really moved: options were released and the ship travelled.
  EXPECT_NE(recorded[10], recorded[11]);

  std::memset(combat::replayInput, 0, sizeof combat::replayInput);
  std::memcpy(combat::replayInput, inputs.data(), inputs.size());
  const std::vector<uint64_t> normal = run(true, false);
  ASSERT_EQ(normal.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(normal[i], recorded[i]) << "frame " << 33 + i;

  const std::vector<uint64_t> fast = run(true, true);
  ASSERT_EQ(fast.size(), recorded.size());
  EXPECT_LT(presentedFrames, kFrames / 8);
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(fast[i], recorded[i]) << "frame " << 33 + i;
}

TEST_F(ReplayPropertyTest, ADifferentInputChangesTheHashFromItsFrameOn) {
  Recorder::script = busyScript();
  const std::vector<uint64_t> a = run(false, false);
  Recorder::script[100] ^= 0x04;
  const std::vector<uint64_t> b = run(false, false);
  for (size_t i = 0; i < 100; ++i) ASSERT_EQ(a[i], b[i]);
  EXPECT_NE(a[100], b[100]);
}

}  // namespace
