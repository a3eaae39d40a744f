// The archive format's pure parts: the key, scrambling, the search form of a
// name, and the escape-byte stream in both directions.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "archive_compress.h"
#include "archive_fixture.h"
#include "base/bytes.h"
#include "platform/archive_key.h"
#include "platform/archive_layout.h"
#include "platform/archive_unpack.h"

namespace {

using namespace platform::archive;
using archivetest::bytesOf;

std::string text(const ArchiveKey& key) { return std::string(key.begin(), key.end()); }

TEST(ArchiveKey, KeyStringIsRepeatedThenEachPositionHasItsOwnOperation) {
  // A 4-character key fills the three 4-byte groups with the same characters.
  EXPECT_EQ(text(repeatKeyString("4817")), "481748174817");
  EXPECT_EQ(text(repeatKeyString("12345")), "123451234512");  // the last copy is cut
  EXPECT_EQ(text(repeatKeyString("ABCDEFGHIJKLMNOP")), "ABCDEFGHIJKL");
  ArchiveKey fill;
  fill.fill(kKeyFill);
  EXPECT_EQ(repeatKeyString(""), fill);

  // ... but the operations differ per position, so the groups do not repeat.
  const ArchiveKey key = deriveKey("4817");
  EXPECT_EQ(key, applyKeyOperations(repeatKeyString("4817")));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(key[i] == key[i + 4] && key[i + 4] == key[i + 8]) << i;
  // Archives already built depend on these exact values.
  EXPECT_EQ(key, (ArchiveKey{0xCB, 0x83, 0x89, 0x6D, 0x86, 0x7C, 0x96, 0x85, 0xD5, 0xF8, 0xE5, 0x9B}));
  ArchiveKey second;
  second.fill(0xB7);
  EXPECT_EQ(secondKey(), second);
}

TEST(ArchiveKey, ScramblingFollowsTheAbsoluteOffset) {
  const ArchiveKey key = deriveKey("4817");
  std::vector<uint8_t> whole(40, 0x5A);
  scramble(whole.data(), whole.size(), 0, key);
  // A slice scrambled on its own from its file offset gives the same bytes.
  std::vector<uint8_t> slice(17, 0x5A);
  scramble(slice.data(), slice.size(), 13, key);
  EXPECT_TRUE(std::equal(slice.begin(), slice.end(), whole.begin() + 13));
  scramble(whole.data(), whole.size(), 0, key);
  EXPECT_EQ(whole, std::vector<uint8_t>(40, 0x5A));
}

TEST(ArchiveLayout, SearchFormUpperCasesOnlySingleByteLetters) {
  struct Case {
    std::string name, form;
    uint16_t units;
  };
  const Case cases[] = {
      {"bg_01.bmp", std::string("BG_01.BMP\0\0\0", 12), 3},
      {"abc", std::string("ABC\0", 4), 1},
      {"abcd", std::string("ABCD\0\0\0\0", 8), 2},  // always room for a zero
      {"", std::string("\0\0\0\0", 4), 1},
      // CP932: the trail bytes 'a' (0x61) and 'z' stay as they are; 0x5C too.
      {"\x83\x61x\x83\x7a", std::string("\x83\x61X\x83\x7a\0\0\0", 8), 2},
      {"\x83\x5c.txt", std::string("\x83\x5c.TXT\0\0", 8), 2},
  };
  for (const Case& c : cases) {
    const SearchForm form = searchForm(c.name);
    EXPECT_EQ(std::string(form.bytes.begin(), form.bytes.end()), c.form) << c.name;
    EXPECT_EQ(form.units, c.units) << c.name;
    uint16_t sum = 0;
    for (char ch : c.form) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(ch));
    EXPECT_EQ(form.sum, sum) << c.name;
  }
}

TEST(ArchiveLayout, AVersionOneArchiveHasShorterFileEntries) {
  // Built by hand: version 1 entries end after the unpacked size (40 bytes).
  std::vector<uint8_t> names;
  appendNameEntry(names, "");
  const auto nameOffset = static_cast<uint32_t>(names.size());
  appendNameEntry(names, "Hello.txt");
  std::vector<uint8_t> block = names;
  for (const FileEntry& e : {FileEntry{0, kDirectoryAttribute, 0, 0, kNone}, FileEntry{nameOffset, 0x20, 0, 5, kNone}}) {
    appendFileEntry(block, e);
    block.erase(block.end() - 4, block.end());  // no packed size in version 1
  }
  const size_t dirTable = block.size();
  appendDirEntry(block, DirEntry{0, kNone, 1, 40});
  Header header;
  header.version = 1;
  header.tableSize = static_cast<uint32_t>(block.size());
  header.dataOffset = kHeaderSize;
  header.tableOffset = kHeaderSize + 5;
  header.fileTableOffset = static_cast<uint32_t>(names.size());
  header.dirTableOffset = static_cast<uint32_t>(dirTable);
  const auto head = encodeHeader(header);
  std::vector<uint8_t> archive(head.begin(), head.end());
  for (char c : std::string("hello")) archive.push_back(static_cast<uint8_t>(c));
  archive.insert(archive.end(), block.begin(), block.end());
  scramble(archive.data(), archive.size(), 0, deriveKey("4817"));

  ArchiveReader reader;
  ASSERT_TRUE(archivetest::opens(archive, reader));
  std::vector<uint8_t> out;
  EXPECT_TRUE(reader.read({"HELLO.TXT"}, out));
  EXPECT_EQ(out, bytesOf("hello"));
}

// A packed file from a hand-written stream.
std::vector<uint8_t> packedOf(uint32_t unpackedSize, uint8_t escape, const std::vector<uint8_t>& stream) {
  std::vector<uint8_t> p;
  base::ByteWriter w(p);
  w.u32(unpackedSize);
  w.u32(static_cast<uint32_t>(kPackedHeaderSize + stream.size()));
  w.u8(escape);
  w.bytes(stream.data(), stream.size());
  return p;
}

TEST(ArchiveUnpack, StreamTokens) {
  struct Case {
    const char* what;
    uint8_t escape;
    std::vector<uint8_t> stream;
    std::string expected;
  };
  const Case cases[] = {
      // k = 16 << 3: length 16 + 4 = 20, distance field 0 -> distance 1.
      {"distance 1, length 20 repeats the last byte", 0xF0, {'x', 0xF0, 128, 0}, std::string(21, 'x')},
      {"escape twice is one escape byte", 0x41, {'a', 0x41, 0x41, 'b'}, "aAb"},
      // y = 0x42 lies above the escape 0x41, so k = 0x41: length 8 + 4, two-byte field.
      {"a y above the escape means k = y - 1", 0x41, {'a', 'b', 'c', 0x41, 0x42, 2, 0}, "abc" "abcabcabcabc"},
      // k = 4 | (0 << 3): the length continues in x: L = 0 | 1 << 5 = 32, 36 bytes.
      {"an extended length", 0xFF, {'z', 0xFF, 4, 1, 0}, std::string(37, 'z')},
      // k = 2: a three-byte distance field.
      {"a three-byte distance", 0xFF, {'a', 'b', 'c', 'd', 0xFF, 2, 3, 0, 0}, "abcdabcd"},
      {"an overlapping copy of period 2", 0xFF, {'a', 'b', 0xFF, 8, 1}, "ab" "ababa"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> packed = packedOf(static_cast<uint32_t>(c.expected.size()), c.escape, c.stream);
    std::vector<uint8_t> out;
    ASSERT_TRUE(unpack(packed.data(), packed.size(), static_cast<uint32_t>(c.expected.size()), out)) << c.what;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.what;
  }
}

TEST(ArchiveUnpack, DamagedStreamsAreRefused) {
  struct Case {
    const char* what;
    uint32_t size;
    std::vector<uint8_t> stream;
  };
  const Case cases[] = {
      {"a copy before the start", 10, {'a', 0xFF, 48, 1}},
      {"a copy past the end", 5, {'a', 0xFF, 48, 0}},
      {"a literal past the end", 1, {'a', 'b'}},
      {"the stream ends after the escape", 2, {'a', 0xFF}},
      {"the stream ends in the distance", 6, {'a', 0xFF, 1, 0}},
      {"the stream ends before the extension byte", 40, {'a', 0xFF, 4}},
      {"a four-byte distance field", 5, {'a', 0xFF, 3, 0, 0, 0, 0}},
      {"the output falls short", 30, {'a', 0xFF, 48, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> packed = packedOf(c.size, 0xFF, c.stream);
    std::vector<uint8_t> out{1};
    EXPECT_FALSE(unpack(packed.data(), packed.size(), c.size, out)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
  // The header must agree with the file entry, and no size beyond what the
  // stream could produce is allocated.
  std::vector<uint8_t> good = packedOf(3, 0xFF, {'a', 'b', 'c'});
  std::vector<uint8_t> out;
  EXPECT_FALSE(unpack(good.data(), good.size(), 4, out));
  EXPECT_FALSE(unpack(good.data(), good.size() - 1, 3, out));
  std::vector<uint8_t> huge = packedOf(0xFFFFFFF0u, 0xFF, {'a', 0xFF, 0xFE, 0xFF, 0});
  EXPECT_FALSE(unpack(huge.data(), huge.size(), 0xFFFFFFF0u, out));
  EXPECT_LT(maxUnpackedSize(huge.size()), 20000u);
}

TEST(ArchiveCompress, PackedDataUnpacksToTheOriginal) {
  std::mt19937 rng(7);
  std::vector<uint8_t> noise(70000);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(rng());
  std::vector<uint8_t> farRepeat = noise;  // a repeat 70000 bytes back needs a three-byte distance
  farRepeat.insert(farRepeat.end(), noise.begin(), noise.begin() + 5000);
  std::vector<uint8_t> everyValue;  // every byte value often, so the escape is common too
  for (int i = 0; i < 20000; ++i) everyValue.push_back(static_cast<uint8_t>(i * 7 % 256 ^ (i / 512)));
  const std::vector<std::vector<uint8_t>> inputs = {
      {}, {0xFF}, std::vector<uint8_t>(100000, 0), farRepeat, everyValue,
      bytesOf("the quick brown fox jumps over the lazy dog; the quick brown fox jumps again")};
  for (const std::vector<uint8_t>& input : inputs) {
    const std::vector<uint8_t> packed = pack::compress(input.data(), input.size());
    std::vector<uint8_t> out;
    ASSERT_TRUE(unpack(packed.data(), packed.size(), static_cast<uint32_t>(input.size()), out)) << input.size();
    EXPECT_EQ(out, input);
  }
  // Long runs and far repeats are found: the match search is doing its work.
  EXPECT_LT(pack::compress(inputs[2].data(), inputs[2].size()).size(), 100u);
  EXPECT_LT(pack::compress(farRepeat.data(), farRepeat.size()).size(), noise.size() + 1000);
}

}  // namespace
