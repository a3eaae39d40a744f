// Game paths, the resource reader, byte- and line-wise file handles, and the
// crash-safe writer for the game's own files.
#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>

#include "platform/archive_layout.h"
#include "platform/platform_internal.h"
#include "platform/write_faults.h"

namespace platform {

namespace {

struct OpenFile {
  std::vector<uint8_t> bytes;
  size_t position = 0;
};

// Process-wide state: the game root (ending in '/'), an optional save-folder override, the
// resource sources asked in order, and the open handles.
struct FileState {
  std::string root;
  std::string saveFolder;  // empty: "<root>/save"
  std::vector<ResourceSource*> sources;
  std::map<int, OpenFile> open;
  int nextHandle = 1;
};

FileState& files() {
  static FileState state;
  return state;
}

std::string defaultRoot() {
  char* base = SDL_GetBasePath();
  // A null from SDL_GetBasePath falls back to the current directory.
  std::string root = base ? base : "./";
  SDL_free(base);
  return root;
}

// Creates every missing folder above `hostFile`.
void makeParents(const std::string& hostFile) {
  // Starts at index 1 so a leading '/' is not taken as a folder. Each prefix up to a slash is
  // created, and mkdir errors are not checked.
  for (size_t slash = hostFile.find('/', 1); slash != std::string::npos; slash = hostFile.find('/', slash + 1)) {
    const std::string dir = hostFile.substr(0, slash);
    ::mkdir(dir.c_str(), 0755);
  }
}

}  // namespace

void setGameRoot(const std::string& folder) {
  std::string root = folder;
  // An empty folder stays empty, so gameRoot replaces it with the default on its next call.
  if (!root.empty() && root.back() != '/') root += '/';
  files().root = root;
}

const std::string& gameRoot() {
  FileState& f = files();
  if (f.root.empty()) setGameRoot(defaultRoot());
  return f.root;
}

namespace {

// Example: ("/g/", {"save","a.dat"}, 1) gives "/g/a.dat".
std::string joinComponents(std::string folder, const std::vector<std::string>& components, size_t first) {
  for (size_t i = first; i < components.size(); ++i) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    folder += components[i];
  }
  return folder;
}

// The match is case-sensitive: only a first component exactly "save" counts.
bool savePath(const std::vector<std::string>& components) { return !components.empty() && components[0] == "save"; }

// Where a "save\\" file the game ships lies when the save folder is elsewhere;
// empty for every other path.
std::string shippedSaveFile(const char* gamePath) {
  const std::vector<std::string> components = internal::gamePathComponents(gamePath);
  if (files().saveFolder.empty() || !savePath(components)) return {};
  return joinComponents(gameRoot(), components, 0);
}

}  // namespace

void setSaveFolder(const std::string& folder) { files().saveFolder = folder; }

std::string saveFolder() {
  const FileState& f = files();
  return f.saveFolder.empty() ? gameRoot() + "save" : f.saveFolder;
}

std::string hostPath(const char* gamePath) {
  const std::vector<std::string> components = internal::gamePathComponents(gamePath);
  // With an override, the "save" component is dropped: "save\\slot1.dat" with folder "/saves"
  // becomes "/saves/slot1.dat".
  if (!files().saveFolder.empty() && savePath(components)) return joinComponents(files().saveFolder, components, 1);
  return joinComponents(gameRoot(), components, 0);
}

// ---------------------------------------------------------------------------
// Resources

void addResourceSource(ResourceSource* source) {
  if (source) files().sources.push_back(source);
}

void removeResourceSource(ResourceSource* source) {
  auto& sources = files().sources;
  sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

bool readResource(const char* gamePath, std::vector<uint8_t>& out) {
  out.clear();
  if (!gamePath) return false;
  // Sources are asked in order. A result of 0 passes to the next source and any other result is
  // final, so a claimed path never falls back to loose files.
  for (ResourceSource* source : files().sources) {
    const int served = source->read(gamePath, out);
    if (served != 0) return served > 0;
  }
  return internal::readHostFile(hostPath(gamePath), out);
}

int fileOpen(const char* gamePath) {
  OpenFile file;
  if (!readResource(gamePath, file.bytes)) return -1;
  FileState& f = files();
  const int handle = f.nextHandle;
  // Handles run from 1 to the int maximum and then restart at 1, so -1 stays free to mean failure.
  f.nextHandle = f.nextHandle == 0x7FFFFFFF ? 1 : f.nextHandle + 1;
  f.open[handle] = std::move(file);
  return handle;
}

int fileReadByte(int file) {
  auto it = files().open.find(file);
  if (it == files().open.end()) return -1;
  OpenFile& f = it->second;
  if (f.position >= f.bytes.size()) return -1;
  // The byte comes back as 0..255, leaving -1 for end of data or an unknown handle.
  return f.bytes[f.position++];
}

bool fileReadLine(int file, std::string& line) {
  line.clear();
  auto it = files().open.find(file);
  if (it == files().open.end()) return false;
  OpenFile& f = it->second;
  // Only a read at the end returns false; an empty line inside the data returns true.
  if (f.position >= f.bytes.size()) return false;
  while (f.position < f.bytes.size()) {
    const char c = static_cast<char>(f.bytes[f.position++]);
    if (c == '\n') break;
    line += c;
  }
  // One trailing carriage return is dropped, so CRLF and LF lines read alike.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool fileAtEnd(int file) {
  auto it = files().open.find(file);
  return it == files().open.end() || it->second.position >= it->second.bytes.size();
}

void fileClose(int file) { files().open.erase(file); }

// ---------------------------------------------------------------------------
// The game's own files

bool readFile(const char* gamePath, std::vector<uint8_t>& out) {
  const std::string file = hostPath(gamePath);
  if (internal::readHostFile(file, out)) return true;
  // Only a file the player does not have comes from the game's own; one that
  // is there but cannot be read stays a failed read.
  struct stat info{};
  const std::string shipped = shippedSaveFile(gamePath);
  // errno here comes from the stat just made, so only a missing player file (ENOENT) falls back to
  // the shipped copy.
  return !shipped.empty() && ::stat(file.c_str(), &info) != 0 && errno == ENOENT &&
         internal::readHostFile(shipped, out);
}

FileRead readFileChecked(const char* gamePath, std::vector<uint8_t>& out) {
  return internal::readHostFileChecked(hostPath(gamePath), out);
}

bool renameFile(const char* fromGamePath, const char* toGamePath) {
  return ::rename(hostPath(fromGamePath).c_str(), hostPath(toGamePath).c_str()) == 0;
}

bool fileExists(const char* gamePath) {
  auto regularFile = [](const std::string& file) {
    struct stat info{};
    return !file.empty() && ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  };
  // A save the player has not written still counts when the game ships one under the root.
  return regularFile(hostPath(gamePath)) || regularFile(shippedSaveFile(gamePath));
}

namespace {

WriteFaultHook writeFaultHook = nullptr;

// Asks the fault hook about a step; true (with errno set) when it must fail.
bool faulted(WriteStep step, size_t* limit = nullptr) {
  if (!writeFaultHook) return false;
  size_t unused = 0;
  // The hook may lower *limit to shorten a write; without a caller limit it gets a local dummy.
  const int error = writeFaultHook(step, limit ? limit : &unused);
  if (error == 0) return false;
  errno = error;
  return true;
}

// Writes all of `size` bytes; false on an error or a write that makes no progress.
bool writeAll(int fd, const uint8_t* bytes, size_t size) {
  size_t written = 0;
  while (written < size) {
    size_t chunk = size - written;
    if (faulted(WriteStep::Write, &chunk)) return false;
    const ssize_t n = ::write(fd, bytes + written, std::min(chunk, size - written));
    // An interrupted write is retried, and a zero-byte write fails so the loop cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void setWriteFaultHook(WriteFaultHook hook) { writeFaultHook = hook; }

bool writeFileAtomic(const char* gamePath, const void* data, size_t size) {
  const std::string target = hostPath(gamePath);
  makeParents(target);
  // The temp file sits beside the target so the rename replaces the target within one folder. The
  // pid keeps two processes from sharing a temp name.
  const std::string temp = target + ".tmp" + std::to_string(::getpid());
  const int fd = faulted(WriteStep::Open) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size);
  // Flushed before the rename so the data is on disk before the name moves to it.
  ok = ok && !faulted(WriteStep::Flush) && ::fsync(fd) == 0;
  // close reports late write errors on some file systems.
  const bool closeFailed = faulted(WriteStep::Close);
  // close runs even after an earlier failure, and its result and the close fault both count.
  ok = ::close(fd) == 0 && !closeFailed && ok;
  // On any failure the temp file is removed and the old target is left as it was.
  if (!ok || faulted(WriteStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable. The new content is in place whatever
  // happens here, so the write counts as done.
  if (faulted(WriteStep::FolderFlush)) return true;
  const std::string dir = target.substr(0, target.find_last_of('/'));
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

namespace internal {

std::vector<std::string> gamePathComponents(const char* gamePath) {
  std::vector<std::string> components;
  std::string component;
  auto flush = [&] {
    // Empty, "." and ".." components are dropped, not resolved: "a\\..\\b" becomes {"a","b"}.
    if (!component.empty() && component != "." && component != "..") components.push_back(component);
    component.clear();
  };
  for (const char* p = gamePath ? gamePath : ""; *p; ++p) {
    if (*p == '\\' || *p == '/') {
      flush();
      continue;
    }
    // Keeping the trail byte with its lead also stops a trail byte of 0x5C from being read as a
    // backslash separator.
    component += *p;
    // A trail byte is 0x40 or above: a lead byte never swallows a "/" (0x2F).
    if (archive::isCp932LeadByte(static_cast<uint8_t>(*p)) && static_cast<uint8_t>(p[1]) >= 0x40) component += *++p;
  }
  flush();
  return components;
}

FileRead readHostFileChecked(const std::string& hostFile, std::vector<uint8_t>& out) {
  out.clear();
  const int fd = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC);
  // ENOENT and ENOTDIR mean the path leads to no file, which is reported as Missing; other open
  // errors are Failed.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
  struct stat info{};
  // A directory or other non-regular file opens but is refused as Failed.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // st_size only reserves space; the loop reads until end of file whatever the size.
  if (ok) out.reserve(static_cast<size_t>(info.st_size));
  uint8_t chunk[65536];
  while (ok) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    out.insert(out.end(), chunk, chunk + n);
  }
  ::close(fd);
  // A failed read leaves out empty.
  if (!ok) out.clear();
  return ok ? FileRead::Ok : FileRead::Failed;
}

bool readHostFile(const std::string& hostFile, std::vector<uint8_t>& out) {
  return readHostFileChecked(hostFile, out) == FileRead::Ok;
}

void closeAllFiles() { files().open.clear(); }

}  // namespace internal

}  // namespace platform
