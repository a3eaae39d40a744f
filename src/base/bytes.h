// Little-endian bytes on disk: one writer and one reader for every binary
// file the project reads or writes (save data, key configuration, replays,
// ranking, the resource archive, pictures, sounds and maps), and the decimal
// check values that follow some of them as text. Pure code with no outside
// dependency, so it sits under the platform layer, and the tools use it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace base {

// An unsigned value of `width` bytes (1 to 4), lowest byte first, at a place
// the caller has already found inside its buffer.
inline uint32_t readUint(const uint8_t* at, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}
inline uint16_t readU16(const uint8_t* at) { return static_cast<uint16_t>(readUint(at, 2)); }
inline uint32_t readU32(const uint8_t* at) { return readUint(at, 4); }

inline void writeUint(uint8_t* at, uint32_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline void writeU16(uint8_t* at, uint16_t value) { writeUint(at, value, 2); }
inline void writeU32(uint8_t* at, uint32_t value) { writeUint(at, value, 4); }

// Appends fields to a byte vector.
class ByteWriter {
public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
  // `width` bytes (1 to 4) of `value`, lowest first.
  void uint(uint32_t value, size_t width) {
    uint8_t b[4];
    writeUint(b, value, width);
    out_.insert(out_.end(), b, b + width);
  }
  void u8(uint8_t value) { out_.push_back(value); }
  void u16(uint16_t value) { uint(value, 2); }
  void u32(uint32_t value) { uint(value, 4); }
  void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
  // A fixed-size field: `size` bytes of `data`.
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
  }
  // A fixed-size text field: the bytes of `text` up to its first zero, at most
  // size - 1 of them, zero-padded to `size` (so it always ends in a zero).
  void text(const char* text, size_t size);
  void zeros(size_t count) { out_.insert(out_.end(), count, 0); }
  // Signed decimal digits with no separator (check values).
  void decimal(int32_t value);

private:
  std::vector<uint8_t>& out_;
};

// Reads fields in order. A read past the end gives zeros and marks the reader
// as short, so a caller checks complete() once at the end instead of at every
// field.
class ByteReader {
public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit ByteReader(const std::vector<uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}
  // `width` bytes (1 to 4), lowest first.
  uint32_t uint(size_t width) {
    uint8_t b[4] = {};
    bytes(b, width);
    return readUint(b, width);
  }
  uint8_t u8() { return static_cast<uint8_t>(uint(1)); }
  uint16_t u16() { return static_cast<uint16_t>(uint(2)); }
  uint32_t u32() { return uint(4); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  void bytes(void* out, size_t count);
  // A fixed-size text field into a buffer of the same size, always ending in
  // a zero byte.
  void text(char* out, size_t size) {
    bytes(out, size);
    if (size > 0) out[size - 1] = 0;
  }
  void skip(size_t count);
  // A signed decimal number: optional leading white space and sign, then
  // 1 to 10 digits that fit an int32. False (nothing consumed) otherwise.
  bool decimal(int32_t* value);
  // True while no read ran past the end.
  bool complete() const { return !short_; }
  size_t position() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }

private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool short_ = false;
};

}  // namespace base
