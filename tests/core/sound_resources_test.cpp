// Effect slots, the music table, boss music and the two volumes.
#include <gtest/gtest.h>

#include <memory>

#include "core/save_data.h"
#include "core/sound_resources.h"
#include "core_fixtures.h"
#include "support/harness.h"

namespace {

using namespace core;
namespace headless = platform::headless;

class SoundResourcesTest : public ::testing::Test {
protected:
  // The defaults give an effect volume of 32, which applyEffectVolume sets on each opened slot.
  // currentMusic is set to -1 and the music volume to 192 before any piece plays, so no earlier
  // test's piece counts.
  void SetUp() override {
    session = std::make_unique<testsupport::HeadlessSession>(folder.path());
    source = std::make_unique<corefixtures::FixtureGameSource>();
    resetSaveData();
    liveMusicVolume = 192;
    currentMusic = -1;
    loadSoundEffects();
    loadMusicTable();
    applyEffectVolume();
  }
  void TearDown() override { source.reset(); }

  testsupport::TempGameFolder folder;
  std::unique_ptr<testsupport::HeadlessSession> session;
  std::unique_ptr<corefixtures::FixtureGameSource> source;
};

TEST_F(SoundResourcesTest, TwentyEightEffectsAndTheBossMusicAreOpenedInTableOrder) {
  int opened = 0;
  // A handle of 0 or more marks an opened slot. The source sees 28 effect requests and then the
  // boss music, 29 in all.
  for (int slot = 0; slot < kEffectSlots; ++slot) opened += SoundEffects[slot] >= 0;
  EXPECT_EQ(opened, 28);
  for (int empty : {0, 2, 9, 10, 18}) EXPECT_EQ(SoundEffects[empty], -1) << empty;
  EXPECT_GE(bossMusic, 0);
  ASSERT_EQ(source->requests.size(), 29u);
  EXPECT_EQ(source->requests[0], "sound\\wav_hit.wav");
  EXPECT_EQ(source->requests[1], "sound\\wav_get1.wav");
  EXPECT_EQ(source->requests[27], "sound\\wav_shot_06.wav");
  EXPECT_EQ(source->requests[28], "sound\\ogg_boss.ogg");
}

TEST_F(SoundResourcesTest, EffectsRestartAndEmptySlotsStaySilent) {
  // Playing the same slot twice plays it twice. Slot 10 is empty, and -1 and kEffectSlots fall
  // outside the table, so only the two hits reach the player.
  playEffect(kSeHit);
  playEffect(kSeHit);
  playEffect(10);
  playEffect(-1);
  playEffect(kEffectSlots);
  EXPECT_EQ(headless::soundsPlayed(), (std::vector<platform::SoundHandle>{SoundEffects[kSeHit], SoundEffects[kSeHit]}));
  EXPECT_EQ(platform::soundVolume(SoundEffects[kSeShot06]), 32);
}

TEST_F(SoundResourcesTest, MusicOpensEachPieceAfreshAtTheMusicVolume) {
  const int liveBefore = platform::liveSoundCount();
  playMusic(kMusicTitle);
  EXPECT_EQ(source->requests.back(), "sound\\ogg_title.ogg");
  ASSERT_GE(currentMusic, 0);
  EXPECT_EQ(MusicTable[kMusicTitle].handle, currentMusic);
  EXPECT_EQ(headless::soundsPlayed().back(), currentMusic);
  EXPECT_EQ(platform::soundVolume(currentMusic), 192);

  // i % 6 cycles through six stage pieces; the last call, i = 9, picks stage 01 + 3, hence stage
  // 04, and only that piece is still open.
  for (int i = 0; i < 10; ++i) playMusic(kMusicStage01 + i % 6);
  EXPECT_EQ(source->requests.back(), "sound\\ogg_stage_04.ogg");
  EXPECT_EQ(platform::liveSoundCount(), liveBefore + 1);  // replaced pieces are closed

  const size_t played = headless::soundsPlayed().size();
  playMusic(12);  // a number without a piece
  EXPECT_EQ(currentMusic, -1);
  EXPECT_EQ(headless::soundsPlayed().size(), played);
  EXPECT_EQ(stageMusic(6), 21);
  EXPECT_EQ(stageMusic(11), 16);
}

TEST_F(SoundResourcesTest, VolumesActOnEffectsAndOnThePiecePlaying) {
  saveData.seVolume = 0;
  applyEffectVolume();
  playMusic(kMusicTitle);
  for (int slot = 0; slot < kEffectSlots; ++slot) {
    if (SoundEffects[slot] >= 0) {
      EXPECT_EQ(platform::soundVolume(SoundEffects[slot]), 0) << slot;
    }
  }
  // An effect volume of 0 leaves the music at 192.
  EXPECT_EQ(platform::soundVolume(currentMusic), 192);

  playBossMusic();
  EXPECT_EQ(currentMusic, bossMusic);
  EXPECT_EQ(headless::soundsPlayed().back(), bossMusic);
  // setMusicVolume acts on whatever piece is playing, here the boss music.
  setMusicVolume(50);
  EXPECT_EQ(platform::soundVolume(bossMusic), 50);
  // Leaving the boss fight keeps the boss music open for the next one.
  playMusic(kMusicClear);
  // A volume that can still be read after switching pieces shows that the boss handle stayed open.
  EXPECT_GE(platform::soundVolume(bossMusic), 0);
  playBossMusic();
  EXPECT_EQ(headless::soundsPlayed().back(), bossMusic);
}

TEST_F(SoundResourcesTest, BossMusicClosesTheStagePieceItReplaces) {
  const int liveBefore = platform::liveSoundCount();
  // For each of the first three stage pieces, exactly one extra sound is open while it plays. Boss
  // music closes it and sets its table handle to -1, so the live count falls back to where it
  // started.
  for (int boss = 0; boss < 3; ++boss) {
    playMusic(kMusicStage01 + boss);
    ASSERT_GE(currentMusic, 0);
    EXPECT_EQ(platform::liveSoundCount(), liveBefore + 1);
    playBossMusic();
    EXPECT_EQ(currentMusic, bossMusic);
    EXPECT_EQ(MusicTable[kMusicStage01 + boss].handle, -1);
    EXPECT_EQ(platform::liveSoundCount(), liveBefore) << "the stage piece is closed, boss " << boss;
    playBossMusic();  // a second call keeps the boss music open
    EXPECT_EQ(platform::liveSoundCount(), liveBefore);
    EXPECT_EQ(platform::soundVolume(bossMusic), 192);
  }
}

}  // namespace
