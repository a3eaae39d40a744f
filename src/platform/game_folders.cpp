// Where the game's data is and where its own files go: a game folder that holds
// both (the build's layout, an unpacked copy), or an installed game that reads
// its data from the installed data folder and writes into the player's home.
#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace platform {

namespace {

std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool isFolder(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool holdsGameData(const std::string& folder) {
  return !folder.empty() && (isFolder(withSlash(folder) + "data") || isFile(withSlash(folder) + "data.dat"));
}

bool accessWritable(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// Makes `folder` and every missing folder above it. Folders made here are the
// player's own (0700), as the base folders of the user's data should be.
bool makeFolders(const std::string& folder, std::string& problem) {
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) break;
  }
  const std::string whole = folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
  if ((::mkdir(whole.c_str(), 0700) == 0 || errno == EEXIST) && isFolder(whole)) return true;
  problem = "cannot make the save folder " + whole + ": " + std::strerror(errno);
  return false;
}

// The user's data folder for the game: $XDG_DATA_HOME/velmora4, where the
// variable counts only when it holds an absolute path.
std::string userSaveFolder(const FolderSearch& search) {
  if (!search.xdgDataHome.empty() && search.xdgDataHome[0] == '/') return withSlash(search.xdgDataHome) + "velmora4";
  if (search.home.empty()) return {};
  return withSlash(search.home) + ".local/share/velmora4";
}

}  // namespace

FolderSearch folderSearchForThisProgram() {
  FolderSearch search;
  char* base = SDL_GetBasePath();
  search.binaryFolder = base ? base : "./";
  SDL_free(base);
#ifdef VELMORA_INSTALLED_DATA_FROM_BINARY
  search.installedData = withSlash(search.binaryFolder) + VELMORA_INSTALLED_DATA_FROM_BINARY;
#endif
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) search.xdgDataHome = xdg;
  if (const char* home = std::getenv("HOME")) {
    search.home = home;
  } else if (const passwd* entry = ::getpwuid(::getuid())) {
    search.home = entry->pw_dir ? entry->pw_dir : "";
  }
  return search;
}

GameFolders findGameFolders(const FolderSearch& search) {
  GameFolders found;
  bool gameFolder = true;  // data and saves may share the folder
  if (!search.dataOverride.empty()) {
    found.data = search.dataOverride;
    if (!holdsGameData(found.data)) found.problem = "no game data in " + found.data;
  } else if (!holdsGameData(search.binaryFolder) && holdsGameData(search.installedData)) {
    found.data = search.installedData;
    gameFolder = false;
  } else {
    found.data = search.binaryFolder;
  }
  found.data = withSlash(found.data);

  auto canWrite = search.canWrite ? search.canWrite : accessWritable;
  if (!search.savesOverride.empty()) {
    found.saves = search.savesOverride;
    std::string problem;
    if (!makeFolders(found.saves, problem) && found.problem.empty()) found.problem = problem;
  } else if (gameFolder && (isFolder(found.data + "save") ? canWrite(found.data + "save") : canWrite(found.data))) {
    // As it always was; the first save makes the folder.
    found.saves = found.data + "save";
  } else {
    found.saves = userSaveFolder(search);
    // The game still plays without a save folder; each failed save says so.
    if (found.saves.empty()) {
      found.warning = "no home folder for the saves (HOME is unset)";
    } else {
      makeFolders(found.saves, found.warning);
    }
  }
  return found;
}

}  // namespace platform
