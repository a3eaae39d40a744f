// The banner and dialogue objects: what showBanner and showDialogue create and
// when they create nothing, the banners' lifetimes, the tape's cover of the
// play field, and a dialogue box's life from arrival to departure.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/state_hash.h"
#include "core/fixed_math.h"
#include "core/sound_resources.h"
#include "enemy/dialogue_table.h"
#include "enemy/messages.h"
#include "stage/stage_fixture.h"
#include "stage/world_hash.h"

namespace {

using enemy::MessagePool;

using core::kPx;

class MessagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    world.startStage(1);
    enemy::reloadDialogueTables();
    core::saveData.storyEnabled = 1;
    core::runState.paused = 0;
  }

  static int activeCount() {
    return static_cast<int>(std::count(std::begin(MessagePool.msgActive), std::end(MessagePool.msgActive), 1));
  }

  stagetest::StageWorld world;
};

TEST_F(MessagesTest, ABossBannerMakesTapePlatesAndTheWarningPlate) {
  const uint64_t before = stage::stateHash();
  enemy::showBanner(0, 0);
  enemy::showBanner(1, 7);
  enemy::showBanner(2, 8);
  enemy::showBanner(3, 0);
  enemy::showBanner(4, 0);  // no such type
  EXPECT_NE(stage::stateHash(), before);  // the messages are part of the play state
  ASSERT_EQ(activeCount(), 9);
  struct Slot {
    int type, xPixels, yPixels, dir, row, image, frame, counter;
  } expected[] = {
      {0, 200, 8, 1, 0, 0, 0, 0},     {0, -120, 8, 1, 0, 0, 0, 0},    {0, -440, 8, 1, 0, 0, 0, 0},
      {0, 200, 424, -1, 1, 0, 0, 0},  {0, -120, 424, -1, 1, 0, 0, 0}, {0, -440, 424, -1, 1, 0, 0, 0},
      {1, 360, 128, 0, 0, 7, 0, 30},  {1, 360, 256, 0, 0, 8, 0, 45},  {3, 360, 381, 0, 0, 0, 3, 60},
  };
  for (int s = 0; s < 9; ++s) {
    SCOPED_TRACE(s);
    const Slot& e = expected[s];
    EXPECT_EQ(MessagePool.msgType[s], e.type);
    EXPECT_EQ(MessagePool.msgX[s], e.xPixels * kPx);
    EXPECT_EQ(MessagePool.msgY[s], e.yPixels * kPx);
    EXPECT_EQ(MessagePool.stripDir[s], e.dir);
    EXPECT_EQ(MessagePool.stripRow[s], e.row);
    EXPECT_EQ(MessagePool.image[s], e.image);
    EXPECT_EQ(MessagePool.frame[s], e.frame);
    EXPECT_EQ(MessagePool.msgCounter[s], e.counter);
    EXPECT_EQ(MessagePool.msgAlpha[s], e.type == 0 ? 0 : 255);
    EXPECT_EQ(MessagePool.msgScale[s], 65535);
  }
}

TEST_F(MessagesTest, AFullPoolTakesNoMore) {
  for (int i = 0; i < 30; ++i) enemy::showBanner(1, 5);
  enemy::showBanner(0, 0);  // room for two of the six strips
  EXPECT_EQ(activeCount(), 32);
  EXPECT_EQ(enemy::findFreeMessage(), enemy::kMessageSlots);
  enemy::showBanner(3, 0);
  enemy::showDialogue(-128, 4);
  EXPECT_EQ(activeCount(), 32);
  EXPECT_EQ(MessagePool.msgType[31], 0);
  // A removed message frees its slot for the next one.
  MessagePool.msgActive[12] = 0;
  EXPECT_EQ(enemy::findFreeMessage(), 12);
}

// Each row of tape keeps the play field (x -200 .. 200 pixels from the
// centre) covered by its 320-pixel strips for its whole life of 360 frames.
TEST_F(MessagesTest, TapeRowsCoverThePlayFieldUntilTheyGo) {
  enemy::showBanner(0, 0);
  int alive = 0;
  for (int frame = 1; frame <= 400 && activeCount() > 0; ++frame) {
    enemy::updateMessages();
    if (activeCount() == 0) break;
    ++alive;
    for (int row = 0; row < 2; ++row) {
      for (int x = -200; x <= 200; x += 4) {
        bool covered = false;
        for (int s = 0; s < 6; ++s) {
          const int centre = MessagePool.msgX[s] / kPx;
          covered = covered || (MessagePool.stripRow[s] == row && x >= centre - 160 && x <= centre + 160);
        }
        ASSERT_TRUE(covered) << "frame " << frame << " row " << row << " x " << x;
      }
    }
    if (frame == 32) {
      EXPECT_EQ(MessagePool.msgAlpha[0], 255);
    }
    if (frame == 8 || frame == 9) {
      EXPECT_EQ(MessagePool.frame[0], frame - 8);  // the two pictures alternate every 8 frames
    }
  }
  EXPECT_EQ(alive, 360);
  EXPECT_EQ(MessagePool.msgAlpha[0], 0);  // faded out before it went
}

// Plates wait their delay, slide in, stop at the centre line with a sound,
// stay there 60 frames (the warning plate 120) and slide out.
TEST_F(MessagesTest, PlatesArriveInTurnAndHold) {
  core::loadSoundEffects();
  enemy::showBanner(1, 7);
  enemy::showBanner(2, 8);
  enemy::showBanner(3, 0);
  int arrived[3] = {0, 0, 0}, centred[3] = {0, 0, 0}, gone[3] = {0, 0, 0};
  for (int frame = 1; frame <= 400; ++frame) {
    const size_t sounds = platform::headless::soundsPlayed().size();
    enemy::updateMessages();
    for (int s = 0; s < 3; ++s) {
      if (MessagePool.msgActive[s] == 0) {
        if (gone[s] == 0) gone[s] = frame;
        continue;
      }
      if (MessagePool.msgX[s] == 0) {
        if (arrived[s] == 0) {
          arrived[s] = frame;
          EXPECT_EQ(platform::headless::soundsPlayed().size(), sounds + 1);
          EXPECT_EQ(platform::headless::soundsPlayed().back(), core::SoundEffects[core::kSeMt4]);
        }
        ++centred[s];
      }
    }
  }
  EXPECT_LT(arrived[0], arrived[1]);
  EXPECT_LT(arrived[1], arrived[2]);
  EXPECT_EQ(arrived[1] - arrived[0], 15);  // the start delays differ by 15
  // The arrival frame, then the 60 (120) frames of the hold.
  EXPECT_EQ(centred[0], 61);
  EXPECT_EQ(centred[1], 61);
  EXPECT_EQ(centred[2], 121);
  for (int s = 0; s < 3; ++s) {
    EXPECT_GT(gone[s], arrived[s] + centred[s]) << s;
    EXPECT_LT(gone[s], arrived[s] + centred[s] + 60) << s;
  }
  EXPECT_EQ(MessagePool.msgAlpha[2], 0);  // the warning plate faded as it left
}

TEST_F(MessagesTest, DialogueNeedsTheStoryOptionAPilotWithATableAndAnEntry) {
  struct Case {
    int story, character, id;
    bool created;
  } cases[] = {
      {1, 0, 4, true},   {1, 1, 4, true},   {0, 0, 4, false}, {0, 1, 1, false}, {1, 2, 4, false},
      {1, 5, 4, false},  {1, 0, 13, false}, {1, 0, 23, false}, {1, 0, -1, false}, {1, 0, 64, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "story " << c.story << " character " << c.character << " id " << c.id);
    enemy::clearMessages();
    core::saveData.storyEnabled = c.story;
    core::runState.character = c.character;
    enemy::showDialogue(-128, c.id);
    EXPECT_EQ(activeCount(), c.created ? 1 : 0);
  }
}

TEST_F(MessagesTest, ADialogueBoxStartsOffScreenOnItsSide) {
  const enemy::DialogueTable* table = enemy::dialogueTable(0);
  ASSERT_NE(table, nullptr);
  enemy::showDialogue(-128, 4);  // the boss speaks: from above
  enemy::showDialogue(608, 1);   // the pilot answers: from below
  ASSERT_EQ(activeCount(), 2);
  EXPECT_EQ(MessagePool.msgY[0], -312 * kPx);
  EXPECT_EQ(MessagePool.slideDir[0], 1);
  EXPECT_EQ(MessagePool.targetY[0], 0);
  EXPECT_EQ(MessagePool.msgY[1], 680 * kPx);
  EXPECT_EQ(MessagePool.slideDir[1], -1);
  EXPECT_EQ(MessagePool.targetY[1], 360 * kPx);
  for (int s = 0; s < 2; ++s) {
    const enemy::DialogueEntry& e = table->entries[s == 0 ? 4 : 1];
    EXPECT_EQ(MessagePool.msgType[s], 16);
    EXPECT_EQ(MessagePool.msgScale[s], 0);
    EXPECT_EQ(MessagePool.msgAlpha[s], 255);
    EXPECT_EQ(MessagePool.face[s], e.face);
    EXPECT_EQ(MessagePool.expression[s], e.expression);
    EXPECT_EQ(MessagePool.faceSide[s], e.faceSide);
    EXPECT_STREQ(MessagePool.lines[s][0], e.lines[0]);
    EXPECT_NE(MessagePool.lines[s][0][0], '\0');
  }
}

// Updated straight through (as in playback, where the hold is ignored): it
// arrives, holds the world on its first holding update, leaves four updates
// after arriving and is gone 60 updates later.
TEST_F(MessagesTest, ADialogueBoxArrivesHoldsFourUpdatesAndLeaves) {
  enemy::showDialogue(-128, 4);
  int arrival = 0, held = 0, leaving = 0, gone = 0;
  for (int frame = 1; frame <= 200 && gone == 0; ++frame) {
    enemy::updateMessages();
    if (arrival == 0 && MessagePool.msgSubState[0] == enemy::kMsgHolding) {
      arrival = frame;
      EXPECT_GE(MessagePool.msgY[0], 0);
      EXPECT_LT(MessagePool.msgY[0], 24 * kPx);  // where it crossed the line
      EXPECT_EQ(MessagePool.msgScale[0], 65536);
      EXPECT_EQ(MessagePool.msgRotation[0], 1023);
    }
    if (held == 0 && core::runState.paused == 1) {
      held = frame;
      EXPECT_EQ(core::runState.pauseDelay, 6);
      EXPECT_EQ(core::runState.pauseNeedsRelease, 1);
    }
    if (leaving == 0 && MessagePool.msgSubState[0] == enemy::kMsgLeaving) leaving = frame;
    if (MessagePool.msgActive[0] == 0) gone = frame;
  }
  ASSERT_GT(arrival, 1);
  EXPECT_EQ(held, arrival + 1);
  EXPECT_EQ(leaving, arrival + 4);
  EXPECT_EQ(gone, leaving + 60);
}

}  // namespace
