// The name entry screen: a grid of 46 cells (43 characters "0".."Z", "_",
// delete and end) under the name being typed.
#pragma once

#include <cstdint>
#include <string>

namespace records {

constexpr int kNameCells = 46;
constexpr int kDeleteCell = 44;
constexpr int kEndCell = 45;
constexpr int kNameColumns = 16;

// The byte a cell types or draws: 0x30..0x5A, '_', then the font's delete
// (0x80) and end (0x81) glyphs.
uint8_t nameCellByte(int cell);

// Starts from playerName, returns the accepted name, which also becomes
// playerName and is written to the name file.
std::string runNameEntry();

}  // namespace records
