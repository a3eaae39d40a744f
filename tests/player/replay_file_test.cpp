// The replay file layout.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "records/replay_file.h"
#include "support/harness.h"

namespace {

using records::ReplayRead;
using records::ReplayRecord;

std::unique_ptr<ReplayRecord> sample() {
  auto r = std::make_unique<ReplayRecord>();
  records::clearReplay(*r);
  std::strcpy(r->name, "AKIRA");
  r->score = 123456789;
  r->character = 3;
  r->difficultyCode = 6;
  r->year = 2026;
  r->month = 12;
  r->day = 13;
  r->inputs[33] = 0x15;
  r->inputs[215999] = 0x80;
  return r;
}

TEST(ReplayFileTest, LayoutIsTheTagNameNineNumbersAndTheInputs) {
  const auto r = sample();
  const std::vector<uint8_t> bytes = records::encodeReplay(*r);
  ASSERT_EQ(bytes.size(), 216068u);
  EXPECT_EQ(std::memcmp(bytes.data(), "velmora04v110\0\0\0", 16), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 16, "AKIRA\0", 6), 0);
  EXPECT_EQ(bytes[32], 0x15);  // 123456789 = 0x075BCD15, little-endian
  EXPECT_EQ(bytes[35], 0x07);
  EXPECT_EQ(bytes[36], 3);
  EXPECT_EQ(bytes[40], 6);
  EXPECT_EQ(bytes[52], 2026 & 0xFF);
  EXPECT_EQ(bytes[56], 12);
  EXPECT_EQ(bytes[60], 13);
  EXPECT_EQ(bytes[68 + 33], 0x15);
  EXPECT_EQ(bytes[68 + 215999], 0x80);

  auto back = std::make_unique<ReplayRecord>();
  ASSERT_EQ(records::decodeReplay(bytes, *back), ReplayRead::Ok);
  EXPECT_EQ(std::memcmp(back.get(), r.get(), sizeof(ReplayRecord)), 0);
}

TEST(ReplayFileTest, DamagedAndShortFilesReadAsEmptyReplays) {
  std::vector<uint8_t> bytes = records::encodeReplay(*sample());
  auto back = std::make_unique<ReplayRecord>();
  bytes[13] = 'x';  // the tag must end with a zero byte
  EXPECT_EQ(records::decodeReplay(bytes, *back), ReplayRead::Damaged);
  EXPECT_STREQ(back->name, "****");
  EXPECT_EQ(back->score, 0);
  bytes[13] = 0;
  bytes.resize(1000);
  EXPECT_EQ(records::decodeReplay(bytes, *back), ReplayRead::Short);
  EXPECT_EQ(back->inputs[33], 0);
}

TEST(ReplayFileTest, SlotFilesAreWrittenAndReadByGamePath) {
  testsupport::TempGameFolder folder;
  testsupport::HeadlessSession session(folder.path());
  EXPECT_EQ(records::replaySlotPath(1), "save\\replay_01.dat");
  const auto r = sample();
  ASSERT_TRUE(records::writeReplayFile(records::replaySlotPath(7).c_str(), *r));
  EXPECT_EQ(folder.read("save\\replay_07.dat").size(), 216068u);
  auto back = std::make_unique<ReplayRecord>();
  ReplayRead result{};
  ASSERT_TRUE(records::readReplayFile(records::replaySlotPath(7).c_str(), *back, &result));
  EXPECT_EQ(result, ReplayRead::Ok);
  EXPECT_EQ(back->score, 123456789);
  EXPECT_FALSE(records::readReplayFile(records::replaySlotPath(8).c_str(), *back));
}

}  // namespace
