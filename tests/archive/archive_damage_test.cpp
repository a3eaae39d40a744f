// Damaged archives: whatever a table field or a packed stream says, the reader
// stays inside the archive, allocates no more than its size allows, and treats
// the archive as unusable (a damaged table) or the file as unreadable (damaged
// data), leaving the other files readable.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "platform/archive_unpack.h"

namespace {

using namespace platform::archive;
using archivetest::bytesOf;
using archivetest::PlainArchive;

// Entries, breadth first: 0 the root itself, 1 "a.txt" (packed), 2 "sub",
// 3 "sub\\b.bin" (stored), 4 "sub\\deeper", 5 "sub\\deeper\\c.txt".
// Directories: 0 the root, 1 "sub", 2 "sub\\deeper".
archivetest::Files sample() {
  // The cast keeps the low byte of i * 151 + 7, giving 64 varied values.
  std::vector<uint8_t> noise;
  for (int i = 0; i < 64; ++i) noise.push_back(static_cast<uint8_t>(i * 151 + 7));
  return {{"a.txt", bytesOf("hello hello hello hello hello!")},
          {"sub\\b.bin", noise},
          {"sub\\deeper\\c.txt", bytesOf("c")}};
}

// The first copy token of a packed file's stream: {escape position, the byte
// after it}.
size_t firstCopy(const PlainArchive& a, const FileEntry& entry) {
  // Walks the packed stream after its header; the escape byte is read from offset 8 of that
  // header.
  const size_t data = a.header.dataOffset + entry.dataOffset;
  const uint8_t escape = a.bytes[data + 8];
  for (size_t i = data + kPackedHeaderSize; i + 1 < data + entry.packedSize; ++i) {
    // An escape followed by a different byte starts a copy, and the returned value is the escape's
    // position; 0 means the stream has no copy.
    if (a.bytes[i] == escape && a.bytes[i + 1] != escape) return i;
    // A doubled escape is a literal byte, so the second escape is stepped over and not taken as
    // the start of a token.
    if (a.bytes[i] == escape) ++i;
  }
  return 0;
}

// Checks the baseline: entry 1 is packed, entry 3 is stored, a name matches regardless of case
// ("A.TXT"), a folder cannot be read, and a path must follow the real nesting.
TEST(ArchiveDamage, TheSampleIsSound) {
  ArchiveReader reader;
  const std::vector<uint8_t> bytes = archivetest::packFiles(sample());
  ASSERT_TRUE(archivetest::opens(bytes, reader));
  PlainArchive plain(bytes);
  EXPECT_TRUE(parseFileEntry(plain.fileEntry(1), 3).isPacked());
  EXPECT_FALSE(parseFileEntry(plain.fileEntry(3), 3).isPacked());
  std::vector<uint8_t> out;
  EXPECT_TRUE(reader.read({"A.TXT"}, out));
  EXPECT_EQ(out, bytesOf("hello hello hello hello hello!"));
  EXPECT_TRUE(reader.read({"sub", "deeper", "c.txt"}, out));
  EXPECT_FALSE(reader.read({"sub"}, out));  // a folder is not a file
  EXPECT_FALSE(reader.read({"sub", "c.txt"}, out));
}

// Each case damages a fresh copy of one sound archive. It expects either the whole archive to fail
// to open and read, or the archive to open with "a.txt" failing and out left empty while
// "sub\\b.bin" still reads.
TEST(ArchiveDamage, EveryKindOfDamageIsCaught) {
  enum Outcome { kUnusable, kFileFails };
  struct Case {
    const char* what;
    std::function<void(PlainArchive&)> damage;
    Outcome outcome;
  };
  // Parses file entry i with the archive's own header version.
  auto entry = [](PlainArchive& a, int i) { return parseFileEntry(a.fileEntry(i), a.header.version); };
  const Case cases[] = {
      {"truncated in the tables", [](PlainArchive& a) { a.bytes.resize(a.bytes.size() - 20); }, kUnusable},
      {"truncated in the header", [](PlainArchive& a) { a.bytes.resize(10); }, kUnusable},
      {"version 4", [](PlainArchive& a) { a.bytes[2] = 4; }, kUnusable},
      {"not DX with either key", [](PlainArchive& a) { a.bytes[1] = 'Y'; }, kUnusable},
      {"table block past the end", [](PlainArchive& a) { a.setU32(&a.bytes[12], a.header.tableOffset + 8); },
       kUnusable},
      {"table block of 2 GiB", [](PlainArchive& a) { a.setU32(&a.bytes[4], 0x7FFFFFFF); }, kUnusable},
      {"file table past the block", [](PlainArchive& a) { a.setU32(&a.bytes[16], a.header.tableSize + 4); },
       kUnusable},
      {"directory table past the block", [](PlainArchive& a) { a.setU32(&a.bytes[20], a.header.tableSize - 8); },
       kUnusable},
      {"name entry far outside", [](PlainArchive& a) { a.setU32(a.fileEntry(1), 0xFFFFFFF0); }, kUnusable},
      {"name entry inside the file table", [&](PlainArchive& a) { a.setU32(a.fileEntry(1), a.header.fileTableOffset); },
       kUnusable},
      {"name longer than the name table",
       [&](PlainArchive& a) { base::writeU16(a.table(entry(a, 1).nameOffset), 0xFFFF); }, kUnusable},
      {"directory count out of range", [](PlainArchive& a) { a.setU32(a.dirEntry(0) + 8, 1000); }, kUnusable},
      {"first entry out of range", [](PlainArchive& a) { a.setU32(a.dirEntry(1) + 12, 44 * 40000000); }, kUnusable},
      {"directory loop", [](PlainArchive& a) { a.setU32(a.fileEntry(4) + 32, 16); }, kUnusable},
      {"directory entry not on its boundary", [](PlainArchive& a) { a.setU32(a.fileEntry(4) + 32, 20); }, kUnusable},
      {"two directories share their entries",
       [](PlainArchive& a) {
         // A first entry at 44 * 3 with a count of 1 points "sub\\deeper" at entry 3, which "sub"
         // already lists.
         a.setU32(a.dirEntry(2) + 12, 44 * 3);  // "sub\\deeper" lists "sub\\b.bin" too
         a.setU32(a.dirEntry(2) + 8, 1);
       },
       kUnusable},
      {"stored data past the end", [](PlainArchive& a) { a.setU32(a.fileEntry(3) + 32, 0xFFFFFF00); }, kUnusable},
      {"stored size past the end", [](PlainArchive& a) { a.setU32(a.fileEntry(3) + 36, 0x7FFFFFFF); }, kUnusable},
      {"packed size past the end", [](PlainArchive& a) { a.setU32(a.fileEntry(1) + 40, 0x7FFFFFFF); }, kUnusable},
      {"huge unpacked size", [](PlainArchive& a) { a.setU32(a.fileEntry(1) + 36, 0xFFFFFFF0); }, kUnusable},
      {"packed copy before the start",
       [&](PlainArchive& a) {
         const size_t at = firstCopy(a, entry(a, 1));
         a.bytes[at + 2] = 0xFF;  // distance 256, 6 bytes into the output
       },
       kFileFails},
      {"packed copy past the end",
       [&](PlainArchive& a) {
         // Both sizes say 12 bytes; the stream still copies 24.
         a.setU32(a.fileEntry(1) + 36, 12);
         // Writes 12 into the first 32-bit field of the packed header.
         a.setU32(&a.bytes[a.header.dataOffset + entry(a, 1).dataOffset], 12);
       },
       kFileFails},
      {"packed header disagrees with the entry",
       [&](PlainArchive& a) { a.setU32(&a.bytes[a.header.dataOffset + entry(a, 1).dataOffset + 4], 5); },
       kFileFails},
  };
  // Packed once; every case starts from its own copy, so the damage does not carry over from one
  // case to the next.
  const std::vector<uint8_t> sound = archivetest::packFiles(sample());
  for (const Case& c : cases) {
    PlainArchive plain(sound);
    c.damage(plain);
    // The damage is made in the plain form, and scrambled() gives the bytes the reader actually
    // opens.
    const std::vector<uint8_t> damaged = plain.scrambled();
    ArchiveReader reader;
    const bool opened = archivetest::opens(damaged, reader);
    std::vector<uint8_t> out;
    if (c.outcome == kUnusable) {
      EXPECT_FALSE(opened) << c.what;
      EXPECT_FALSE(reader.read({"sub", "b.bin"}, out)) << c.what;
      continue;
    }
    ASSERT_TRUE(opened) << c.what;
    EXPECT_FALSE(reader.read({"a.txt"}, out)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
    EXPECT_TRUE(reader.read({"sub", "b.bin"}, out)) << c.what;
  }
}

// Runs 2000 rounds, each flipping between 1 and 4 bits of a fresh copy. Any archive that still
// opens must, for each file, either fail to read or return exactly its declared size.
TEST(ArchiveDamage, RandomCorruptionNeverCrashes) {
  // Under the sanitizer build this is where an out-of-bounds read would show.
  const std::vector<uint8_t> sound = archivetest::packFiles(sample());
  uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    PlainArchive plain(sound);
    // Round 0 flips one bit and round 3 flips four, then the count starts over at one.
    for (int flips = 0; flips < 1 + round % 4; ++flips) {
      // A 32-bit linear congruential step whose multiplication wraps modulo 2^32.
      seed = seed * 1103515245u + 12345u;
      // Bits 8 and up choose the byte, and the top three bits (0..7) choose which bit of it to
      // flip.
      plain.bytes[(seed >> 8) % plain.bytes.size()] ^= static_cast<uint8_t>(1u << (seed >> 29));
    }
    const std::vector<uint8_t> damaged = plain.scrambled();
    ArchiveReader reader;
    if (!archivetest::opens(damaged, reader)) continue;
    std::vector<uint8_t> out;
    // Every file entry left in the table is tried, not only the three known names.
    reader.table().forEach([&](const std::string&, const FileEntry& e) {
      if (reader.read(e, out)) {
        EXPECT_EQ(out.size(), e.size);
      }
    });
  }
}

}  // namespace
