// Helpers shared by the test suites: temporary game folders and a headless
// platform session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace testsupport {

// The game folder the build generated (data, sound, up_data02), from the
// environment the test runner sets.
std::string generatedGameDir();
// The repository root.
std::string sourceDir();

// A fresh, empty game folder (data, sound, up_data02, save) that is removed
// again when the object goes.
class TempGameFolder {
public:
  TempGameFolder();
  ~TempGameFolder();
  TempGameFolder(const TempGameFolder&) = delete;
  TempGameFolder& operator=(const TempGameFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file given by its game path ("save\\key.dat").
  void write(const std::string& gamePath, const std::vector<uint8_t>& bytes) const;
  void write(const std::string& gamePath, const std::string& bytes) const;
  std::vector<uint8_t> read(const std::string& gamePath) const;
  bool exists(const std::string& gamePath) const;
  void remove(const std::string& gamePath) const;
  // Copies a file of the generated game folder into this one.
  void copyFromGenerated(const std::string& gamePath) const;
  std::string host(const std::string& gamePath) const;

private:
  std::string path_;
};

// Runs the platform headless on `gameRoot` for the life of the object. The
// platform is initialised unless `initialise` is false.
class HeadlessSession {
public:
  explicit HeadlessSession(const std::string& gameRoot, bool initialise = true, bool virtualClock = true);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;
};

}  // namespace testsupport
