// The source folders form layers that point one way: a file includes headers
// of its own folder, of folders on its own layer and of the layers below,
// never of a layer above. And the code of a folder lives in the namespace of
// the same name (nested namespaces inside it are free).
//
// The layers, lowest first:
//   base       pure helpers with no dependency at all (bytes, BMP files)
//   platform   the only code that knows SDL, the OS, the network and the clock
//   core       fixed-point maths, resources, the run's values
//   world      the state of the play world: the stage state, the pools' storage
//   combat     the player, shots, bullets, effects, items, bombs, scoring
//   enemy      the enemy pool, the kinds, bosses, banners and dialogue
//   stage      the stage set-up and driver, the play-field drawing, the world reset
//   frontend   the screens and the menu engine
//   records    the ranking, replay and record screens, on the menu engine
//   app        start-up, the title hub and the screen loop
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& layerOf() {
  static const std::map<std::string, int> layers = {
      {"base", 0},  {"platform", 1}, {"core", 2},    {"world", 3},   {"combat", 4},
      {"enemy", 5}, {"stage", 6},    {"frontend", 7}, {"records", 8}, {"app", 9},
  };
  return layers;
}

struct SourceFile {
  std::string path;    // relative to src/
  std::string folder;  // its first component
  std::vector<std::string> lines;
};

std::vector<SourceFile> readSources(const fs::path& root) {
  std::vector<SourceFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    SourceFile file;
    file.path = fs::relative(entry.path(), root).generic_string();
    file.folder = file.path.substr(0, file.path.find('/'));
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) file.lines.push_back(line);
    files.push_back(std::move(file));
  }
  return files;
}

// "folder/file.h" -> "folder"; an include without a folder -> "".
std::string includedFolder(const std::string& line) {
  const std::string prefix = "#include \"";
  if (line.rfind(prefix, 0) != 0) return {};
  const size_t slash = line.find('/', prefix.size());
  const size_t quote = line.find('"', prefix.size());
  if (slash == std::string::npos || slash > quote) return {};
  return line.substr(prefix.size(), slash - prefix.size());
}

// Names of the namespaces a file opens outside every other namespace (the
// first component of "a::b"); "namespace {" opens an anonymous one.
std::vector<std::string> outerNamespaces(const std::vector<std::string>& lines) {
  const std::string open = "namespace ";
  std::vector<std::string> outer;
  int depth = 0;
  for (const std::string& line : lines) {
    if (line.rfind(open, 0) == 0 && !line.empty() && line.back() == '{') {
      const std::string name = line.substr(open.size(), line.find_first_of(" :{", open.size()) - open.size());
      if (depth == 0 && !name.empty()) outer.push_back(name);
      ++depth;
    } else if (line.rfind("}  // namespace", 0) == 0 && depth > 0) {
      --depth;
    }
  }
  return outer;
}

class SourceLayers : public ::testing::Test {
protected:
  static void SetUpTestSuite() { sources = readSources(fs::path(testsupport::sourceDir()) / "src"); }
  static inline std::vector<SourceFile> sources;
};

TEST_F(SourceLayers, EveryFolderHasALayer) {
  ASSERT_GT(sources.size(), 100u);
  for (const SourceFile& file : sources) {
    if (file.path.find('/') == std::string::npos) continue;  // files directly in src/
    EXPECT_TRUE(layerOf().count(file.folder)) << file.path << ": folder " << file.folder
                                               << " has no place in the layer order";
  }
}

TEST_F(SourceLayers, IncludesNeverPointUp) {
  int checked = 0;
  for (const SourceFile& file : sources) {
    const auto from = layerOf().find(file.folder);
    if (from == layerOf().end()) continue;
    for (const std::string& line : file.lines) {
      const std::string to = includedFolder(line);
      const auto target = layerOf().find(to);
      if (target == layerOf().end()) continue;
      ++checked;
      EXPECT_LE(target->second, from->second) << file.path << " reaches up: " << line;
    }
  }
  EXPECT_GT(checked, 500);
}

TEST_F(SourceLayers, NamespacesMatchFolders) {
  for (const SourceFile& file : sources) {
    if (!layerOf().count(file.folder)) continue;
    for (const std::string& name : outerNamespaces(file.lines)) {
      EXPECT_EQ(name, file.folder) << file.path << " opens namespace " << name;
    }
  }
}

// The scanners themselves, on small cases.
TEST(SourceLayerScanners, ReadIncludesAndOuterNamespaces) {
  EXPECT_EQ(includedFolder("#include \"combat/player.h\""), "combat");
  EXPECT_EQ(includedFolder("#include <vector>"), "");
  EXPECT_EQ(includedFolder("// #include \"app/main_loop.h\""), "");
  const std::vector<std::string> lines = {
      "namespace stage {", "namespace {", "}  // namespace", "namespace detail {", "}  // namespace detail",
      "}  // namespace stage", "namespace core::layout {", "}  // namespace core::layout", "namespace {",
      "}  // namespace"};
  EXPECT_EQ(outerNamespaces(lines), (std::vector<std::string>{"stage", "core"}));
}

}  // namespace
