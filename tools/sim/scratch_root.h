// The simulator's private game folder: everything of the real one linked in
// except its save folder, which starts empty, so a simulated run never touches
// the real saves. Removed again when the run is over.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace sim {

class ScratchRoot {
public:
  explicit ScratchRoot(const std::string& gameDir) {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("velmora-sim-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_ / "save");
    std::error_code ec;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(std::filesystem::path(gameDir), ec)) {
      if (entry.path().filename() == "save") continue;
      std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), path_ / entry.path().filename());
    }
  }
  ~ScratchRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }

private:
  std::filesystem::path path_;
};

}  // namespace sim
