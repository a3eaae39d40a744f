/*
 * Resolves the generated game and source folders from environment variables, falling back to
 * build-time defaults, and maps backslash game paths onto host paths under a root. TempGameFolder
 * makes a randomly named directory in the system temp folder with data, sound, up_data02 and save.
 * Each of its file helpers goes through host(), so a game path like "save\\key.dat" lands inside
 * that directory. HeadlessSession enables headless mode on a root, resets it and can initialise
 * the platform; its destructor resets again.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace testsupport {

namespace fs = std::filesystem;

std::string generatedGameDir() {
  const char* dir = std::getenv("VELMORA_GAME_DIR");
  return dir ? dir : VELMORA_GAME_DIR_DEFAULT;
}

std::string sourceDir() {
  const char* dir = std::getenv("VELMORA_SOURCE_DIR");
  return dir ? dir : VELMORA_SOURCE_DIR_DEFAULT;
}

namespace {
// Only backslashes are rewritten. For example, root /tmp/x and game path save\\a.bmp give
// /tmp/x/save/a.bmp.
std::string hostOf(const std::string& root, const std::string& gamePath) {
  std::string p = gamePath;
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  return root + "/" + p;
}
}  // namespace

TempGameFolder::TempGameFolder() {
  std::random_device rd;
  // Two random_device draws are concatenated into the name so that parallel test processes are
  // unlikely to pick the same folder.
  const fs::path base = fs::temp_directory_path() / ("velmora-test-" + std::to_string(rd()) + std::to_string(rd()));
  for (const char* sub : {"data", "sound", "up_data02", "save"}) fs::create_directories(base / sub);
  path_ = base.string();
}

TempGameFolder::~TempGameFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempGameFolder::host(const std::string& gamePath) const { return hostOf(path_, gamePath); }

void TempGameFolder::write(const std::string& gamePath, const std::vector<uint8_t>& bytes) const {
  const fs::path file = host(gamePath);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempGameFolder::write(const std::string& gamePath, const std::string& bytes) const {
  write(gamePath, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> TempGameFolder::read(const std::string& gamePath) const {
  std::ifstream in(host(gamePath), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempGameFolder::exists(const std::string& gamePath) const { return fs::exists(host(gamePath)); }

void TempGameFolder::remove(const std::string& gamePath) const {
  std::error_code ec;
  fs::remove(host(gamePath), ec);
}

void TempGameFolder::copyFromGenerated(const std::string& gamePath) const {
  const fs::path from = hostOf(generatedGameDir(), gamePath);
  const fs::path to = host(gamePath);
  fs::create_directories(to.parent_path());
  // overwrite_existing lets the same file be copied twice; a missing source still throws
  // filesystem_error.
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

HeadlessSession::HeadlessSession(const std::string& gameRoot, bool initialise, bool virtualClock) {
  platform::headless::Options options;
  options.gameRoot = gameRoot;
  options.virtualClock = virtualClock;
  platform::headless::enable(options);
  platform::headless::reset();
  // A non-zero return from platform::init is reported as a non-fatal gtest failure, and the
  // constructor still completes.
  if (initialise && platform::init() != 0) ADD_FAILURE() << "headless platform failed to start";
}

HeadlessSession::~HeadlessSession() { platform::headless::reset(); }

}  // namespace testsupport
