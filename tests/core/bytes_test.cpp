// The little-endian reader and writer: every width both ways, reads past the
// end, and the 24-bit BMP header and rows written and read back.
#include <gtest/gtest.h>

#include <vector>

#include "base/bmp_file.h"
#include "base/bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The table drives the growing writer, the in-place writer and both readers with the same value.
// The last case holds a value wider than its width, so only its low bytes should appear.
TEST(BytesTest, EveryWidthIsLowestByteFirstBothWays) {
  struct Case {
    uint32_t value;
    size_t width;
    Bytes bytes;
  };
  const Case cases[] = {
      {0xAB, 1, {0xAB}},
      {0x1234, 2, {0x34, 0x12}},
      {0x123456, 3, {0x56, 0x34, 0x12}},
      {0x89ABCDEF, 4, {0xEF, 0xCD, 0xAB, 0x89}},
      {0xFFFF1234, 2, {0x34, 0x12}},  // the bytes above the width are dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    Bytes written;
    base::ByteWriter(written).uint(c.value, c.width);
    EXPECT_EQ(written, c.bytes);
    // One 0x55 guard byte sits before the slot and one after it, so the two end checks show that
    // writeUint touches exactly `width` bytes at the given pointer.
    Bytes placed(c.width + 2, 0x55);
    base::writeUint(&placed[1], c.value, c.width);
    EXPECT_EQ(Bytes(placed.begin() + 1, placed.end() - 1), c.bytes);
    EXPECT_EQ(placed.front(), 0x55);
    EXPECT_EQ(placed.back(), 0x55) << "nothing written past the width";
    // The expected read-back is the value masked to the width. Width 4 is taken whole because 1u
    // << 32 is undefined for a 32-bit unsigned. For example, 0xFFFF1234 at width 2 uses the mask
    // 0xFFFF and gives 0x1234.
    const uint32_t kept = c.width == 4 ? c.value : c.value & ((1u << (8 * c.width)) - 1);
    EXPECT_EQ(base::readUint(c.bytes.data(), c.width), kept);
    base::ByteReader reader(c.bytes);
    EXPECT_EQ(reader.uint(c.width), kept);
    // complete() stays true when no read went past the end, and remaining() of 0 shows that every
    // byte was consumed.
    EXPECT_TRUE(reader.complete());
    EXPECT_EQ(reader.remaining(), 0u);
  }
}

TEST(BytesTest, NamedWidthsFollowEachOtherInOrder) {
  Bytes bytes;
  base::ByteWriter w(bytes);
  w.u8(0x01);
  w.u16(0x0302);
  w.u32(0x07060504);
  w.i32(-2);
  // i32(-2) is stored as the two's-complement 0xFFFFFFFE, lowest byte first, hence FE FF FF FF.
  EXPECT_EQ(bytes, (Bytes{1, 2, 3, 4, 5, 6, 7, 0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(base::readU16(&bytes[1]), 0x0302);
  EXPECT_EQ(base::readU32(&bytes[3]), 0x07060504u);
  base::ByteReader r(bytes);
  EXPECT_EQ(r.u8(), 0x01);
  EXPECT_EQ(r.u16(), 0x0302);
  EXPECT_EQ(r.u32(), 0x07060504u);
  EXPECT_EQ(r.i32(), -2);
  EXPECT_TRUE(r.complete());
}

TEST(BytesTest, AReadPastTheEndKeepsWhatIsThereFillsZerosAndMarksTheReaderShort) {
  const Bytes bytes = {0x11, 0x22, 0x33};
  base::ByteReader r(bytes);
  EXPECT_EQ(r.u16(), 0x2211);
  EXPECT_TRUE(r.complete());
  // At position 2 only 0x33 is left: the u32 keeps it as the low byte and fills the missing three
  // bytes with zeros. The position stops at the end (3) instead of moving on by 4, and once short
  // the reader stays short.
  EXPECT_EQ(r.u32(), 0x33u);
  EXPECT_FALSE(r.complete());
  EXPECT_EQ(r.position(), 3u);
  EXPECT_EQ(r.u8(), 0);
  EXPECT_FALSE(r.complete());
}

TEST(BmpFileTest, HeaderAndPaddedRowsReadBack) {
  Bytes file;
  base::ByteWriter w(file);
  base::writeBmpHeader(w, 3, 2, base::kBmpPixelsPerMetre);
  ASSERT_EQ(file.size(), base::kBmpHeaderSize);
  const uint32_t row[3] = {0x00112233, 0xFF445566, 0x00778899};
  base::writeBmpRow(w, row, 3);
  base::writeBmpRow(w, row, 3);
  // A 24-bit row of 3 pixels is 9 bytes, padded up to a multiple of 4, which gives 12. Two rows
  // add 24 bytes after the 54-byte header.
  ASSERT_EQ(file.size(), base::kBmpHeaderSize + 2 * 12) << "rows of 9 bytes padded to 12";
  EXPECT_EQ(base::readU32(&file[2]), file.size()) << "the file size";
  // The header offsets are read raw: 2 is the total file size, 34 the pixel-data size (24) and 38
  // the horizontal resolution written from kBmpPixelsPerMetre.
  EXPECT_EQ(base::readU32(&file[34]), 24u) << "the pixels' size";
  EXPECT_EQ(base::readU32(&file[38]), 2835u);
  // Pixel data starts at 54. Each 0x00RRGGBB value is stored blue, green, red, and the 0xFF top
  // byte of the second pixel is dropped. Three zero padding bytes close the 9-byte row.
  EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 66),
            (Bytes{0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0, 0, 0}))
      << "blue, green, red; the top byte is not written";

  base::BmpHeader header;
  ASSERT_TRUE(base::readBmpHeader(file, header));
  EXPECT_EQ(header.pixelOffset, 54u);
  EXPECT_EQ(header.width, 3);
  EXPECT_EQ(header.height, 2);
  EXPECT_EQ(header.bitsPerPixel, 24);
  EXPECT_EQ(header.compression, 0u);

  // A changed second signature byte, and a file one byte shorter than the 54-byte header, each
  // make readBmpHeader return false.
  Bytes notBmp = file;
  notBmp[1] = 'N';
  EXPECT_FALSE(base::readBmpHeader(notBmp, header));
  EXPECT_FALSE(base::readBmpHeader(Bytes(file.begin(), file.begin() + 53), header)) << "shorter than a header";
}

}  // namespace
