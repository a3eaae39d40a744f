/*
 * Packs one buffer into the escape-byte token stream. A Packer is built over the input and run()
 * walks it once, choosing at each position between a literal and a copy, and compress is the only
 * entry point. The constructor picks the escape byte and counts escapes in advance. bestMatch
 * links positions into the hash chains lazily through insertUpTo and scores each candidate with
 * copyCost. A Packer serves one call, since run() moves its output away.
 */
#include "archive_compress.h"

#include <array>
#include <algorithm>

#include "base/bytes.h"
#include "platform/archive_layout.h"
#include "platform/archive_unpack.h"

namespace pack {

namespace {

using platform::archive::kMaxCopy;
using platform::archive::kMaxDistance;
using platform::archive::kMinCopy;

// A copy this long ends the search and is taken without the lazy look-ahead.
constexpr size_t kGoodEnough = 256;

// Ties go to the lowest byte value, since only a strictly smaller count replaces best; on empty
// input every count is zero and the result is 0.
uint8_t rarestByte(const uint8_t* data, size_t size) {
  std::array<size_t, 256> counts{};
  for (size_t i = 0; i < size; ++i) ++counts[data[i]];
  int best = 0;
  for (int b = 1; b < 256; ++b) {
    if (counts[b] < counts[best]) best = b;
  }
  return static_cast<uint8_t>(best);
}

// About one hash bucket per position, up to 2^20 buckets: in data with few
// repeats (Ogg files) the chains then hold few false candidates.
int hashBitsFor(size_t size) {
  // Starts at 10 bits and grows until the table covers size or reaches 20: for 5000 bytes, 2^13 =
  // 8192 is the first power not below it, so 13 bits.
  int bits = 10;
  while (bits < 20 && (size_t{1} << bits) < size) ++bits;
  return bits;
}

// Reads four bytes at p and keeps the top `bits` bits of the 32-bit product as the bucket index.
uint32_t hashAt(const uint8_t* p, int bits) {
  return (base::readU32(p) * 2654435761u) >> (32 - bits);
}

int distanceBytes(size_t distance) { return distance <= 0x100 ? 1 : distance <= 0x10000 ? 2 : 3; }

// Counts the escape byte, the command byte, one more length byte when length - kMinCopy exceeds
// 31, and the distance field, as copy() writes them: kMinCopy + 32 bytes at distance 300 cost 2 +
// 1 + 2 = 5.
int copyCost(size_t length, size_t distance) {
  return 2 + (length - kMinCopy > 31 ? 1 : 0) + distanceBytes(distance);
}

struct Match {
  size_t length = 0;
  size_t distance = 0;
  long gain = 0;  // bytes saved against writing the same bytes as literals
};

class Packer {
public:
  Packer(const uint8_t* data, size_t size, const CompressOptions& options)
      : data_(data), size_(size), options_(options), escape_(rarestByte(data, size)),
        hashBits_(hashBitsFor(size)), head_(size_t{1} << hashBits_, kNoPosition), prev_(size, kNoPosition), escapesBefore_(size + 1, 0) {
    // escapesBefore_[i] counts escape bytes in data[0, i), so the literal cost of any span is one
    // subtraction.
    for (size_t i = 0; i < size; ++i) escapesBefore_[i + 1] = escapesBefore_[i] + (data[i] == escape_ ? 1 : 0);
  }

  std::vector<uint8_t> run() {
    out_.assign(platform::archive::kPackedHeaderSize, 0);
    out_.reserve(size_ / 2 + 16);
    size_t pos = 0;
    inserted_ = 0;
    // pending always holds the best copy at pos; at pos 0 nothing is chained yet, so it starts
    // with no gain.
    Match pending = bestMatch(pos);
    while (pos < size_) {
      if (pending.gain <= 0) {
        literal(data_[pos++]);
        pending = bestMatch(pos);
        continue;
      }
      // Lazy step: a copy shorter than kGoodEnough yields to the next position's copy when that
      // saves more, at the price of one literal.
      const Match next = pending.length < kGoodEnough ? bestMatch(pos + 1) : Match{};
      if (next.gain > pending.gain) {
        literal(data_[pos++]);
        pending = next;
        continue;
      }
      copy(pending);
      pos += pending.length;
      pending = bestMatch(pos);
    }
    // The header reserved at the start is filled last with the original size, the total packed
    // size including the header, and the escape byte.
    base::writeU32(&out_[0], static_cast<uint32_t>(size_));
    base::writeU32(&out_[4], static_cast<uint32_t>(out_.size()));
    out_[8] = escape_;
    return std::move(out_);
  }

private:
  static constexpr int32_t kNoPosition = -1;

  // Links every position before `limit` into its hash chain.
  void insertUpTo(size_t limit) {
    // inserted_ only grows, so positions covered by a copy are linked on a later call.
    for (; inserted_ < limit && inserted_ + kMinCopy <= size_; ++inserted_) {
      const uint32_t h = hashAt(data_ + inserted_, hashBits_);
      prev_[inserted_] = head_[h];
      head_[h] = static_cast<int32_t>(inserted_);
    }
  }

  Match bestMatch(size_t pos) {
    Match best;
    if (pos + kMinCopy > size_) return best;
    // Only positions before pos are linked, so the chain never offers pos itself and every
    // distance is at least 1.
    insertUpTo(pos);
    const size_t maxLength = std::min<size_t>(kMaxCopy, size_ - pos);
    int32_t candidate = head_[hashAt(data_ + pos, hashBits_)];
    for (int steps = 0; candidate != kNoPosition && steps < options_.maxChain; ++steps) {
      const size_t distance = pos - static_cast<size_t>(candidate);
      // Chains run newest first, so once one candidate is too far, every one after it is too.
      if (distance > kMaxDistance) break;
      const uint8_t* a = data_ + candidate;
      const uint8_t* b = data_ + pos;
      candidate = prev_[static_cast<size_t>(candidate)];
      // Candidates come nearest first and a farther copy never costs less, so
      // only a longer one can save more: check the byte that would make it longer.
      if (best.length > 0 && a[best.length] != b[best.length]) continue;
      size_t length = 0;
      while (length < maxLength && a[length] == b[length]) ++length;
      if (length < static_cast<size_t>(kMinCopy)) continue;
      // An escape byte costs two bytes as a literal.
      const long literals = static_cast<long>(length + escapesBefore_[pos + length] - escapesBefore_[pos]);
      const long gain = literals - copyCost(length, distance);
      if (gain > best.gain) best = Match{length, distance, gain};
      if (length == maxLength || length >= kGoodEnough) break;
    }
    return best;
  }

  void literal(uint8_t b) {
    out_.push_back(b);
    if (b == escape_) out_.push_back(escape_);
  }

  void copy(const Match& m) {
    const uint32_t length = static_cast<uint32_t>(m.length - kMinCopy);
    const uint32_t field = static_cast<uint32_t>(m.distance - 1);
    const int fieldBytes = distanceBytes(m.distance);
    const bool extended = length > 31;
    // In the command byte, bits 3 to 7 hold the low five length bits, bit 2 the extended flag, and
    // bits 0 and 1 the distance byte count less one.
    const uint32_t k = (length & 31) << 3 | (extended ? 4 : 0) | static_cast<uint32_t>(fieldBytes - 1);
    out_.push_back(escape_);
    // Commands at or above the escape are raised by one so that they skip its value, which leaves
    // an escape followed by another escape to mean one literal escape byte.
    out_.push_back(static_cast<uint8_t>(k < escape_ ? k : k + 1));
    if (extended) out_.push_back(static_cast<uint8_t>(length >> 5));
    base::ByteWriter(out_).uint(field, static_cast<size_t>(fieldBytes));
  }

  const uint8_t* data_;
  size_t size_;
  CompressOptions options_;
  uint8_t escape_;
  int hashBits_;
  std::vector<int32_t> head_;
  std::vector<int32_t> prev_;
  std::vector<uint32_t> escapesBefore_;
  size_t inserted_ = 0;
  std::vector<uint8_t> out_;
};

}  // namespace

std::vector<uint8_t> compress(const uint8_t* data, size_t size, const CompressOptions& options) {
  return Packer(data, size, options).run();
}

}  // namespace pack
