// The system's own texts are written here in UTF-8 and handed to the platform
// and the bitmap fonts as CP932 bytes.
#pragma once

namespace core {

// The CP932 form of a UTF-8 literal, converted once and kept for the life of
// the process (the pointer stays valid). Half-width katakana become single
// bytes 0xA1..0xDF, so the bitmap fonts draw them.
const char* cp932(const char* utf8Literal);

// The first byte of a double-byte CP932 character.
inline bool isCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace core
