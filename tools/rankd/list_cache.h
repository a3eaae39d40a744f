#pragma once
// The three list files, kept as ready text. A write rebuilds its table's text at once; a text older
// than `maxAge` is rebuilt on the next request too, so instances sharing a database see each other's
// uploads within that time. Readers never wait for the database while a text exists.
#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "score_store.h"

namespace rankd {

class ListCache {
 public:
  using Clock = std::chrono::steady_clock;
  // maxAge zero: texts change only through rebuild(). verifiedOnly: the lists hold only entries whose
  // replay was verified.
  ListCache(ScoreStore& store, std::chrono::milliseconds maxAge, bool verifiedOnly = false)
      : store_(store), maxAge_(maxAge), verifiedOnly_(verifiedOnly) {}

  // Reads the table's top entries and replaces its text; false when the database could not be read
  // (the previous text stays).
  bool rebuild(int board);
  // The table's text; nullptr only when it was never built and cannot be now.
  std::shared_ptr<const std::string> get(int board);

 private:
  bool rebuildHeld(int board);  // the caller holds the slot's `rebuilding`

  struct Slot {
    std::mutex rebuilding;  // one rebuild per table at a time, so an older read never wins
    std::mutex guard;       // protects text and builtAt
    std::shared_ptr<const std::string> text;
    Clock::time_point builtAt;
  };

  ScoreStore& store_;
  std::chrono::milliseconds maxAge_;
  bool verifiedOnly_;
  std::array<Slot, kBoardCount> slots_;
};

// Builds a list file's text from entries already in rank order.
std::string formatList(const std::vector<ScoreEntry>& ranked);

}  // namespace rankd
