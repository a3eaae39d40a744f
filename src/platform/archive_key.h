// The scrambling key of the resource archives, shared by the game's reader and
// the packer (tools/pack). Pure functions: no files, no SDL.
//
// Every byte of an archive file, header and tables included, is stored XORed
// with key[p % 12], p being the byte's absolute offset in the file.
//
// The key is built from the archive key string S (a build setting):
//   1. S repeated from byte 0 as often as it fits, the last copy cut to fill 12
//      bytes (a longer S gives its first 12 bytes). Without S every byte is
//      kKeyFill.
//   2. Each byte then goes through the operation of its position (rotations are
//      to the left, "^ c" is an XOR with the constant c):
//
//        position  operation               position  operation
//        0         complement              6         ^ 0xA7
//        1         swap 4-bit halves       7         rotate 3, then ^ 0x3C
//        2         rotate 3                8         swap halves, then ^ 0x96
//        3         ^ 0x5A                  9         complement, then rotate 5
//        4         rotate 5                10        rotate 5, then ^ 0xC3
//        5         complement, swap halves 11        swap halves, then rotate 3
//
// An archive whose header does not unscramble with the derived key is tried
// once more with the second key: twelve bytes of kSecondKeyByte, used as they
// are (no per-position operations).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::archive {

constexpr int kKeyLength = 12;
using ArchiveKey = std::array<uint8_t, kKeyLength>;

constexpr uint8_t kKeyFill = 0xAA;
constexpr uint8_t kSecondKeyByte = 0xB7;

// Step 1 alone: the key string repeated (or the fill), before the operations.
ArchiveKey repeatKeyString(std::string_view keyString);
// Step 2 alone: the per-position operations.
ArchiveKey applyKeyOperations(const ArchiveKey& raw);
// Both steps.
ArchiveKey deriveKey(std::string_view keyString);
ArchiveKey secondKey();

// XORs `size` bytes that sit at absolute offset `fileOffset` of the archive
// file; scrambling and unscrambling are the same operation.
void scramble(uint8_t* bytes, size_t size, uint64_t fileOffset, const ArchiveKey& key);

// The key string this build's archives are made with (four decimal digits,
// the CMake cache variable VELMORA_ARCHIVE_KEY).
const char* buildKeyString();

}  // namespace platform::archive
