// Transparent archive lookup: a resource folder may be served from one archive
// file beside it ("data\\bg_01.bmp" from the entry bg_01.bmp of "data.dat").
//
// For a resource path, the archive used last is tried first when it covers a
// leading folder of the path; otherwise each leading folder, shortest first,
// is tried as "<folder>.<extension>", and the first that opens is used. Once
// an archive is found the file comes from it or not at all: there is no fall-back
// to a loose file. An archive that is not one (wrong signature with both keys,
// a version above 3, a damaged table) counts as absent.
//
// Open archives stay open, remembered by their path with a use count, up to
// kMaxOpenArchives at once; at the limit the ones not in use are closed first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>

#include "platform/archive_key.h"
#include "platform/archive_layout.h"
#include "platform/archive_reader.h"
#include "platform/platform_internal.h"

namespace platform {

namespace {

using namespace archive;

// An archive file kept open for reading its files' data.
class OpenArchive {
public:
  ~OpenArchive() {
    if (fd_ >= 0) ::close(fd_);
  }

  // False when the file is missing or not a usable archive.
  bool open(const std::string& hostFile, const ArchiveKey& key) {
    fd_ = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info{};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const int fd = fd_;
    auto readAt = [fd](uint64_t offset, uint64_t size, std::vector<uint8_t>& out) {
      out.resize(size);
      size_t done = 0;
      while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
      }
      return true;
    };
    return reader.open(readAt, static_cast<uint64_t>(info.st_size), key);
  }

  ArchiveReader reader;
  std::vector<std::string> folder;  // the folder it stands for, upper-cased components
  int useCount = 0;

private:
  int fd_ = -1;
};

class ArchiveSource : public ResourceSource {
public:
  void configure(const char* extension, const char* keyString) {
    closeAll();
    extension_ = extension && *extension ? extension : "DXA";
    key_ = deriveKey(keyString ? keyString : "");
  }

  void closeAll() {
    open_.clear();
    last_ = nullptr;
  }

  int openCount() const { return static_cast<int>(open_.size()); }

  int read(const char* gamePath, std::vector<uint8_t>& out) override {
    const std::vector<std::string> parts = internal::gamePathComponents(gamePath);
    std::vector<std::string> upper;
    for (const std::string& part : parts) upper.push_back(upperName(part));
    OpenArchive* archive = covers(last_, upper) ? last_ : nullptr;
    for (size_t depth = 1; !archive && depth < parts.size(); ++depth) archive = find(parts, upper, depth);
    if (!archive) return 0;
    last_ = archive;
    ++archive->useCount;
    const std::vector<std::string> inside(parts.begin() + static_cast<std::ptrdiff_t>(archive->folder.size()),
                                          parts.end());
    const bool ok = archive->reader.read(inside, out);
    --archive->useCount;
    return ok ? 1 : -1;
  }

private:
  static bool covers(const OpenArchive* archive, const std::vector<std::string>& upper) {
    if (!archive || archive->folder.size() >= upper.size()) return false;
    return std::equal(archive->folder.begin(), archive->folder.end(), upper.begin());
  }

  // The archive standing for the first `depth` components, opened if needed.
  OpenArchive* find(const std::vector<std::string>& parts, const std::vector<std::string>& upper, size_t depth) {
    std::string folder;
    for (size_t i = 0; i < depth; ++i) folder += (i ? "\\" : "") + parts[i];
    const std::string hostFile = hostPath(folder.c_str()) + "." + extension_;
    auto known = open_.find(hostFile);
    if (known != open_.end()) return known->second.get();
    auto archive = std::make_unique<OpenArchive>();
    if (!archive->open(hostFile, key_) || !makeRoom()) return nullptr;
    archive->folder.assign(upper.begin(), upper.begin() + static_cast<std::ptrdiff_t>(depth));
    return open_.emplace(hostFile, std::move(archive)).first->second.get();
  }

  bool makeRoom() {
    if (open_.size() < kMaxOpenArchives) return true;
    for (auto it = open_.begin(); it != open_.end();) {
      if (it->second->useCount > 0) {
        ++it;
        continue;
      }
      if (it->second.get() == last_) last_ = nullptr;
      it = open_.erase(it);
    }
    return open_.size() < kMaxOpenArchives;
  }

  std::string extension_ = "DXA";
  ArchiveKey key_ = deriveKey("");
  std::map<std::string, std::unique_ptr<OpenArchive>> open_;
  OpenArchive* last_ = nullptr;
};

ArchiveSource& archives() {
  static ArchiveSource source;
  return source;
}

bool archivesEnabled = false;

}  // namespace

void enableArchives(const char* extension, const char* keyString) {
  archives().configure(extension, keyString);
  if (!archivesEnabled) addResourceSource(&archives());
  archivesEnabled = true;
}

void disableArchives() {
  archives().closeAll();
  removeResourceSource(&archives());
  archivesEnabled = false;
}

int openArchiveCount() { return archives().openCount(); }

}  // namespace platform
