/*
 * Holds the out-of-line parts of the little-endian writer and reader: a zero-ended fixed text
 * field, decimal check values, and the reader's copy, skip and number parse. Reads clamp at the
 * end of the data and mark the reader short instead of failing.
 */
#include "base/bytes.h"

#include <cstring>
#include <string>

namespace base {

void ByteWriter::text(const char* text, size_t size) {
  // Returns early because size - 1 would wrap for a zero size.
  if (size == 0) return;
  size_t length = 0;
  while (text && length < size - 1 && text[length] != 0) ++length;
  bytes(text, length);
  zeros(size - length);
}

void ByteWriter::decimal(int32_t value) {
  const std::string digits = std::to_string(value);
  bytes(digits.data(), digits.size());
}

void ByteReader::bytes(void* out, size_t count) {
  const size_t available = count <= remaining() ? count : remaining();
  if (available > 0) std::memcpy(out, data_ + pos_, available);
  // With 2 bytes left and count 4, two bytes are copied, two are zeroed and the reader is marked
  // short.
  if (available < count) {
    std::memset(static_cast<uint8_t*>(out) + available, 0, count - available);
    short_ = true;
  }
  pos_ += available;
}

void ByteReader::skip(size_t count) {
  if (count > remaining()) {
    short_ = true;
    count = remaining();
  }
  pos_ += count;
}

bool ByteReader::decimal(int32_t* value) {
  size_t p = pos_;
  auto at = [&](size_t i) { return i < size_ ? data_[i] : uint8_t{0}; };
  while (p < size_ && (at(p) == ' ' || (at(p) >= '\t' && at(p) <= '\r'))) ++p;
  bool negative = false;
  if (p < size_ && (at(p) == '-' || at(p) == '+')) negative = data_[p++] == '-';
  int64_t magnitude = 0;
  int digits = 0;
  while (p < size_ && at(p) >= '0' && at(p) <= '9') {
    // Eleven digits always overflow an int32, and the cap keeps magnitude well inside int64.
    if (++digits > 10) return false;
    magnitude = magnitude * 10 + (at(p++) - '0');
  }
  // The limits are asymmetric: "-2147483648" parses, but "2147483648" fails.
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  if (digits == 0 || magnitude > limit) return false;
  *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  pos_ = p;
  return true;
}

}  // namespace base
