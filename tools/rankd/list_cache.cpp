/*
 * Keeps each board's list as one shared, immutable text. rebuild takes the slot's `rebuilding`
 * lock and calls rebuildHeld, which reads the store with no lock on the text and then swaps the
 * new pointer in under `guard`. get hands out the current pointer and rebuilds only when there is
 * no text or it is older than maxAge.
 */
#include "list_cache.h"

#include "upload_query.h"

namespace rankd {

std::string formatList(const std::vector<ScoreEntry>& ranked) {
  std::string text;
  for (const ScoreEntry& e : ranked) text += formatListLine(e);
  return text;
}

bool ListCache::rebuild(int board) {
  std::lock_guard one(slots_[static_cast<size_t>(board)].rebuilding);
  return rebuildHeld(board);
}

bool ListCache::rebuildHeld(int board) {
  Slot& slot = slots_[static_cast<size_t>(board)];
  std::optional<std::vector<ScoreEntry>> ranked;
  // With verifiedOnly the ranked query keeps only entries with a verified replay, and just the
  // entry part of each row is kept.
  if (verifiedOnly_) {
    if (auto rows = store_.ranked(board, kListLength, true)) {
      ranked.emplace();
      for (RankedEntry& r : *rows) ranked->push_back(std::move(r.entry));
    }
  } else {
    ranked = store_.top(board, kListLength);
  }
  if (!ranked) return false;
  // The text is formatted before `guard` is taken, so readers only ever wait for the pointer swap.
  auto text = std::make_shared<const std::string>(formatList(*ranked));
  std::lock_guard lock(slot.guard);
  slot.text = std::move(text);
  slot.builtAt = Clock::now();
  return true;
}

std::shared_ptr<const std::string> ListCache::get(int board) {
  Slot& slot = slots_[static_cast<size_t>(board)];
  std::shared_ptr<const std::string> text;
  bool stale;
  {
    std::lock_guard lock(slot.guard);
    text = slot.text;
    stale = !text || (maxAge_.count() > 0 && Clock::now() - slot.builtAt > maxAge_);
  }
  if (!stale) return text;
  // With a text to serve, a rebuild already under way is not waited for.
  std::unique_lock busy(slot.rebuilding, std::defer_lock);
  // With no text there is nothing to serve, so this waits for any rebuild under way; if that
  // rebuild and this one both fail, nullptr is returned.
  if (!text) {
    busy.lock();
  } else if (!busy.try_lock()) {
    return text;
  }
  rebuildHeld(board);
  std::lock_guard lock(slot.guard);
  return slot.text;
}

}  // namespace rankd
