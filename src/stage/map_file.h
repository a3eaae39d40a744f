// The stage map file and the enemy spawn list built from it.
#pragma once

namespace stage {

// Bytes skipped at the start of a map file (its header is not used).
constexpr int kMapHeaderBytes = 19;

// Fills MapCells from a map file: skips the header, then reads 16 x 64 cells of
// layers 0..4, layer by layer, row by row, column by column. Bytes past the end
// of the file (or of a missing file) read as 255, so the cells stay empty.
void readMapFile(const char* gamePath);

// Rebuilds spawnList from map layer 3: rows 63 up to 0, columns 0 to 15, one
// entry per code other than 255, at most 256 entries. Resets the cursor.
void buildSpawnList();

}  // namespace stage
