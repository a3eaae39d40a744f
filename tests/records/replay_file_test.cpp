// The replay file layout.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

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
  // Index 215999 is the last input byte: the 216068-byte file minus its 68-byte header leaves
  // 216000 input bytes.
  r->inputs[215999] = 0x80;
  return r;
}

TEST(ReplayFileTest, LayoutIsTheTagNameNineNumbersAndTheInputs) {
  auto r = sample();
  // Reserved fields get distinct nonzero values so the layout check sees each one encoded at its
  // own offset rather than left zero.
  r->reservedA = 1;
  r->reservedB = -2;
  r->reservedC = 0x01020304;
  const std::vector<uint8_t> bytes = records::encodeReplay(*r);
  ASSERT_EQ(bytes.size(), 216068u);
  struct Field {
    size_t offset;
    std::vector<uint8_t> bytes;
  };
  // Numbers are little-endian 32-bit values after a 16-byte tag and a 16-byte name; for example,
  // the score 123456789 is 0x075BCD15, stored as 15 CD 5B 07, and reservedB -2 is stored as FE FF
  // FF FF.
  const Field fields[] = {
      {0, {'v', 'e', 'l', 'm', 'o', 'r', 'a', '0', '4', 'v', '1', '1', '0', 0, 0, 0}},
      {16, {'A', 'K', 'I', 'R', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {32, {0x15, 0xCD, 0x5B, 0x07}},  // score 123456789
      {36, {3, 0, 0, 0}},              // character
      {40, {6, 0, 0, 0}},              // difficulty code
      {44, {1, 0, 0, 0}},              // reservedA
      {48, {0xFE, 0xFF, 0xFF, 0xFF}},  // reservedB
      {52, {0xEA, 0x07, 0, 0}},        // year 2026
      {56, {12, 0, 0, 0}},
      {60, {13, 0, 0, 0}},
      {64, {4, 3, 2, 1}},  // reservedC
      {68 + 33, {0x15}},
      {68 + 215999, {0x80}},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + f.offset, bytes.begin() + f.offset + f.bytes.size()), f.bytes)
        << "offset " << f.offset;
  }

  auto back = std::make_unique<ReplayRecord>();
  ASSERT_EQ(records::decodeReplay(bytes, *back), ReplayRead::Ok);
  // Comparing the whole struct byte for byte checks that decoding restores every field, the
  // reserved ones included.
  EXPECT_EQ(std::memcmp(back.get(), r.get(), sizeof(ReplayRecord)), 0);
}

TEST(ReplayFileTest, DamagedAndShortFilesReadAsEmptyReplays) {
  std::vector<uint8_t> bytes = records::encodeReplay(*sample());
  auto back = std::make_unique<ReplayRecord>();
  bytes[13] = 'x';  // the tag must end with a zero byte
  EXPECT_EQ(records::decodeReplay(bytes, *back), ReplayRead::Damaged);
  // A damaged read still fills the record with the placeholder name and a zero score, so a caller
  // can show it as an empty replay.
  EXPECT_STREQ(back->name, "****");
  EXPECT_EQ(back->score, 0);
  bytes[13] = 0;
  // 1000 bytes cover the header but not the inputs, which reads as Short rather than Damaged.
  bytes.resize(1000);
  EXPECT_EQ(records::decodeReplay(bytes, *back), ReplayRead::Short);
  EXPECT_EQ(back->inputs[33], 0);
}

TEST(ReplayFileTest, SlotFilesAreWrittenAndReadByGamePath) {
  testsupport::TempGameFolder folder;
  testsupport::HeadlessSession session(folder.path());
  EXPECT_EQ(records::replaySlotPath(1), "save\\replay_01.dat");
  const auto r = sample();
  // Slot 7 maps to the zero-padded name replay_07.dat under save, which the size check on the next
  // line reads back.
  ASSERT_TRUE(records::writeReplayFile(records::replaySlotPath(7).c_str(), *r));
  EXPECT_EQ(folder.read("save\\replay_07.dat").size(), 216068u);
  auto back = std::make_unique<ReplayRecord>();
  ReplayRead result{};
  ASSERT_TRUE(records::readReplayFile(records::replaySlotPath(7).c_str(), *back, &result));
  EXPECT_EQ(result, ReplayRead::Ok);
  EXPECT_EQ(back->score, 123456789);
  // Slot 8 was never written, so reading it fails.
  EXPECT_FALSE(records::readReplayFile(records::replaySlotPath(8).c_str(), *back));
}

}  // namespace
