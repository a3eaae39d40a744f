/*
 * Builds the 12-byte XOR key that scrambles the archives and applies it. deriveKey chains
 * repeatKeyString (the key string repeated, or the fill byte) into applyKeyOperations (one fixed
 * bit operation per position). secondKey is the fill byte with no operations. scramble picks its
 * starting key byte from the absolute file offset, so any slice of the file can be unscrambled on
 * its own.
 */
#include "platform/archive_key.h"

#ifndef VELMORA_ARCHIVE_KEY
#error "VELMORA_ARCHIVE_KEY must be defined by the build"
#endif

namespace platform::archive {

namespace {

constexpr uint8_t rotateLeft(uint8_t b, int bits) {
  // For example, rotateLeft(0x81, 3) keeps 0x08 from the left shift and gets 0x04 from the right
  // shift, giving 0x0C.
  return static_cast<uint8_t>((b << bits) | (b >> (8 - bits)));
}
constexpr uint8_t swapHalves(uint8_t b) { return rotateLeft(b, 4); }
constexpr uint8_t complement(uint8_t b) { return static_cast<uint8_t>(~b); }

// The table documented in archive_key.h.
uint8_t keyOperation(int position, uint8_t b) {
  switch (position) {
    case 0: return complement(b);
    case 1: return swapHalves(b);
    case 2: return rotateLeft(b, 3);
    case 3: return b ^ 0x5A;
    case 4: return rotateLeft(b, 5);
    case 5: return swapHalves(complement(b));
    case 6: return b ^ 0xA7;
    case 7: return rotateLeft(b, 3) ^ 0x3C;
    case 8: return swapHalves(b) ^ 0x96;
    case 9: return rotateLeft(complement(b), 5);
    case 10: return rotateLeft(b, 5) ^ 0xC3;
    default: return rotateLeft(swapHalves(b), 3);
  }
}

}  // namespace

ArchiveKey repeatKeyString(std::string_view keyString) {
  ArchiveKey raw{};
  for (int i = 0; i < kKeyLength; ++i) {
    // The empty check comes first, so the modulo never divides by a size of 0.
    raw[i] = keyString.empty() ? kKeyFill : static_cast<uint8_t>(keyString[i % keyString.size()]);
  }
  return raw;
}

ArchiveKey applyKeyOperations(const ArchiveKey& raw) {
  ArchiveKey key{};
  for (int i = 0; i < kKeyLength; ++i) key[i] = keyOperation(i, raw[i]);
  return key;
}

ArchiveKey deriveKey(std::string_view keyString) { return applyKeyOperations(repeatKeyString(keyString)); }

ArchiveKey secondKey() {
  ArchiveKey key{};
  key.fill(kSecondKeyByte);
  return key;
}

void scramble(uint8_t* bytes, size_t size, uint64_t fileOffset, const ArchiveKey& key) {
  // A slice read from offset 13 starts at key[1], the byte the packer XORed there.
  size_t k = static_cast<size_t>(fileOffset % kKeyLength);
  for (size_t i = 0; i < size; ++i) {
    bytes[i] ^= key[k];
    // Wraps back to key[0] after key[11], so slices of any length stay in step with the file
    // offsets.
    if (++k == kKeyLength) k = 0;
  }
}

const char* buildKeyString() { return VELMORA_ARCHIVE_KEY; }

}  // namespace platform::archive
