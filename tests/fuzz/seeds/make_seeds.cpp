// Writes the fuzz targets' seed corpora with the project's own writers:
//   velmora-fuzz-seeds <corpus folder> <generated game folder>
// Save data, key configuration and replays come from the game's encoders,
// the archive from the packer, maps and dialogue tables from the data
// generator's output (the game folder's data\), input scripts from
// tools/sim/examples, and upload queries in the form the game sends.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive_compress.h"
#include "archive_writer.h"
#include "core/key_config.h"
#include "core/save_data.h"
#include "records/ranking_store.h"
#include "records/replay_file.h"

namespace fs = std::filesystem;

namespace {

// Set once by main before any seed writer runs; every put writes beneath it, so no writer may be
// called before that assignment.
fs::path corpus;

// Makes the target's folder on demand and truncates any earlier seed of the same name, so running
// again replaces seeds rather than appending to them; false means the stream failed at open or at
// write.
bool put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::create_directories(corpus / target);
  std::ofstream out(corpus / target / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Copies the characters byte for byte with no terminating zero, so a text seed holds exactly what
// its literal shows.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Reads the whole file in binary; a file that cannot be opened yields an empty vector, not an
// error.
std::vector<uint8_t> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works on the game's global saveData, and recomputes the check value after every change so both
// seeds pass the reader's check and reach the code past it.
bool saveDataSeeds() {
  core::resetSaveData();
  core::saveData.checkValue = core::saveDataCheckValue(core::saveData);
  bool ok = put("save_data", "defaults", core::encodeSaveData(core::saveData));
  core::saveData.playHours = 12;
  core::saveData.unlockFlags[core::kUnlockHard] = 1;
  core::saveData.checkValue = core::saveDataCheckValue(core::saveData);
  return ok && put("save_data", "unlocked", core::encodeSaveData(core::saveData));
}

bool keyConfigSeeds() {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < core::kKeyActions; ++i) {
    // Each action gets one bit, 0x10 shifted by the next action's index, with the last action
    // wrapping round to shift 0; action 0 gets 0x20, action 1 gets 0x40.
    const uint32_t mask = 0x10u << ((i + 1) % core::kKeyActions);
    // Each mask goes out as four bytes, low byte first, so the seed is four bytes per action.
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(mask >> (8 * k)));
  }
  return put("key_config", "swapped", bytes);
}

bool replaySeeds() {
  static records::ReplayRecord record;
  records::clearReplay(record);
  bool ok = put("replay", "empty", records::encodeReplay(record));
  std::snprintf(record.name, sizeof record.name, "PILOT");
  record.score = 1234500;
  record.character = 3;
  record.difficultyCode = 5;
  record.year = 2026;
  record.month = 12;
  record.day = 13;
  // Frames from 33 on change value every 7 frames, kept to the low six bits: frame 33 gives 33/7 =
  // 4, frame 35 gives 5; earlier frames keep what clearReplay left.
  for (int f = 33; f < 2000; ++f) record.inputs[f] = static_cast<uint8_t>((f / 7) & 0x3F);
  return ok && put("replay", "played", records::encodeReplay(record));
}

bool archiveSeeds() {
  pack::PackNode root;
  root.directory = true;
  pack::PackNode folder{"stage", true, {}, {}};
  std::vector<uint8_t> repeated;
  // 600 bytes cycling through a 7-letter literal, a highly repetitive file for the packer.
  for (int i = 0; i < 600; ++i) repeated.push_back(static_cast<uint8_t>("velmora"[i % 7]));
  folder.children.push_back({"map.txt", false, repeated, {}});
  root.children.push_back({"a.bin", false, {1, 2, 3, 4, 5}, {}});
  root.children.push_back(folder);
  std::vector<uint8_t> archive;
  std::string error;
  const auto key = platform::archive::deriveKey(platform::archive::buildKeyString());
  // On failure the packer's error is printed and neither the archive nor the unpack seed is
  // written.
  if (!pack::buildArchive(root, key, archive, error)) {
    std::fprintf(stderr, "archive seed: %s\n", error.c_str());
    return false;
  }
  // The same repeated bytes are also packed alone, giving the unpack target a bare stream.
  return put("archive", "two_files", archive) && put("unpack", "repeated", pack::compress(repeated.data(), repeated.size()));
}

// Fails when the folder is missing or no file name starts with the prefix (an empty prefix matches
// every file); names are sorted before cutting to `limit`, so the same files are picked whatever
// order the folder lists them in.
bool copySeeds(const std::string& target, const fs::path& folder, const std::string& prefix, size_t limit) {
  if (!fs::is_directory(folder)) {
    std::fprintf(stderr, "missing %s\n", folder.c_str());
    return false;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename().string().starts_with(prefix)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  if (files.size() > limit) files.resize(limit);
  bool ok = !files.empty();
  // put is called before `&& ok`, so every file is still copied after one fails.
  for (const fs::path& file : files) ok = put(target, file.filename().string(), readAll(file)) && ok;
  return ok;
}

// Seven '&'-separated fields each; the second seed percent-encodes the name field and the third
// leaves fields empty.
bool uploadQuerySeeds() {
  return put("upload_query", "entry", bytesOf("500&AB&1&60&2010/05/04&0&0")) &&
         put("upload_query", "encoded_name", bytesOf("1234500&%83v%83%8D&5&59&2026/12/13&3&0")) &&
         put("upload_query", "empty_first", bytesOf("0&&0&0&&0&0"));
}

bool rankingSeeds() {
  static records::RankingStore store;
  records::clearRankingStore(store);
  bool ok = put("ranking_file", "empty", records::encodeRanking(store));
  // Starts from the cleared entry at table 1, position 0, so fields not set here keep their
  // cleared values.
  records::RankingEntry entry = records::rankingEntry(store, 1, 0);
  entry.score = 1234500;
  entry.character = 2;
  entry.fps = 60;
  std::snprintf(entry.name, sizeof entry.name, "PILOT");
  std::snprintf(entry.date, sizeof entry.date, "2026/12/13");
  entry.stages[0][0] = 15000;
  records::setRankingEntry(store, 1, 0, entry);
  ok = put("ranking_file", "one_entry", records::encodeRanking(store)) && ok;
  // The first byte picks the table, taken modulo 3 by the fuzzer: 0x01 is table 1, 0x03 becomes
  // table 0; the second seed has empty fields, a negative score, a too-long number and a too-long
  // name.
  return put("ranking_list", "two_lines", bytesOf("\x01" "1234500,PILOT,2,60,2026/12/13\n500,AB,0,59,2010/05/04\n")) &&
         put("ranking_list", "odd_fields", bytesOf("\x03" ",,,,\n-5,%83v,x,60\n9999999999,NAME_TOO_LONG,1,1,1\n")) && ok;
}

// Trailing line ends, leading blanks and a blank-only file exercise the readers' rule that the
// result is one token with no white space.
bool textFileSeeds() {
  return put("name_file", "name", bytesOf("PELLAND\r\n")) && put("name_file", "blank", bytesOf("  \t\n")) &&
         put("url_file", "address", bytesOf("http://127.0.0.1:8080/rank/\n")) &&
         put("url_file", "leading_blanks", bytesOf("\n  https://example.invalid/a b"));
}

}  // namespace

// Exits 2 on wrong usage, 1 when any seed could not be written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <corpus folder> <generated game folder>\n", argv[0]);
    return 2;
  }
  corpus = argv[1];
  const fs::path game = argv[2];
  // The && chain stops at the first failing writer, skipping the writers after it.
  bool ok = saveDataSeeds() && keyConfigSeeds() && replaySeeds() && archiveSeeds() && uploadQuerySeeds() && rankingSeeds() && textFileSeeds();
  ok = copySeeds("map_file", game / "data", "map_0", 2) && ok;
  ok = copySeeds("dialogue", game / "data", "serifu_", 2) && ok;
  ok = copySeeds("story_script", game / "data", "demo_0", 5) && ok;
  // Input scripts come from the source tree fixed at build time, not from the game folder.
  ok = copySeeds("input_script", fs::path(VELMORA_SOURCE_DIR) / "tools/sim/examples", "", 8) && ok;
  return ok ? 0 : 1;
}
