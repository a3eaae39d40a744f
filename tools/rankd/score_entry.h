#pragma once
// One ranking entry as the game uploads it and as the lists give it back.
#include <cstdint>
#include <string>

namespace rankd {

// The game's online tables: 0 easy, 1 normal, 2 hard.
inline constexpr int kBoardCount = 3;
// Entries per list file, best first.
inline constexpr int kListLength = 100;
// Entries a table keeps by default (velmora-rankd --keep): the rest are deleted as they fall off.
inline constexpr int kKeptEntries = 1000;

struct ScoreEntry {
  int board = 0;          // table index 0..2
  int32_t score = 0;      // 0..2147483647
  std::string name;       // 1..8 raw bytes (CP932 allowed), no control bytes, comma or line feed
  int32_t character = 0;  // 0..5
  int32_t fps = 0;        // the run's frame-rate figure, 0..999
  std::string date;       // "YYYY/MM/DD", a real calendar date

  bool operator==(const ScoreEntry&) const = default;
};

}  // namespace rankd
