// Little-endian bytes on disk: one writer and one reader for every binary
// file the game keeps (save data, key configuration, replays, ranking), and
// the decimal check values that follow some of them as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

// Appends fields to a byte vector.
class ByteWriter {
public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
  void i32(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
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
  int32_t i32() {
    uint8_t b[4] = {};
    bytes(b, 4);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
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

}  // namespace core
