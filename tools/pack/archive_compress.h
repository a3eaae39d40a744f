// Packing one file's bytes into the archive's escape-byte format
// (src/platform/archive_unpack.h describes the tokens).
//
// The escape byte is the byte value the file uses least. Matches are found with
// hash chains over 4-byte prefixes: every position is linked to the previous
// positions with the same hash, and the search walks that chain, newest first,
// for the copy that saves the most bytes (a long near copy beats a slightly
// longer far one, whose distance costs more). One step of lazy matching: a copy
// is put off by one byte when the next position offers a better one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pack {

struct CompressOptions {
  int maxChain = 64;  // chain links followed per position
};

// The packed form: 9-byte header and stream. Deterministic for the same input.
std::vector<uint8_t> compress(const uint8_t* data, size_t size, const CompressOptions& options = {});

}  // namespace pack
