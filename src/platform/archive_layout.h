// The byte layout of a resource archive, written once for the game's reader and
// the packer. All integers are little-endian; the file is scrambled as
// archive_key.h describes.
//
//   file:    header (24 bytes) | data area | table block
//   header:  0 "DX" | 2 u16 version (1..3) | 4 u32 table block size
//            | 8 u32 data area offset | 12 u32 table block offset
//            | 16 u32 file table offset within the block
//            | 20 u32 directory table offset within the block
//   table block: name table (from 0) | file table | directory table
//
//   name entry (4-byte aligned), n = (name length + 4) / 4:
//            0 u16 n | 2 u16 sum of the search form's bytes
//            | 4 search form, 4n bytes | 4 + 4n the name as written, zero-ended
//   file entry (40 bytes in version 1, 44 in 2 and 3):
//            0 u32 name entry offset | 4 u32 attributes (0x10: directory)
//            | 8, 16, 24 u64 creation, access, write times
//            | 32 u32 file: data offset in the data area; directory: its entry
//              in the directory table | 36 u32 unpacked size
//            | 40 u32 packed size including the 9-byte packed header, or
//              0xFFFFFFFF when stored (versions 2 and 3)
//   directory entry (16 bytes; the root at offset 0):
//            0 u32 its own file entry | 4 u32 parent entry (0xFFFFFFFF: root)
//            | 8 u32 number of file entries | 12 u32 first file entry
//
// The search form of a name is the name with a-z turned to A-Z, CP932
// double-byte characters left as they are, zero-filled to 4n bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::archive {

constexpr size_t kHeaderSize = 24;
constexpr int kMaxVersion = 3;
constexpr int kPackVersion = 3;
constexpr size_t kDirEntrySize = 16;
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr uint32_t kNone = 0xFFFFFFFFu;  // a stored file's packed size; the root's parent

constexpr size_t fileEntrySize(int version) { return version >= 2 ? 44 : 40; }

struct Header {
  int version = kPackVersion;
  uint32_t tableSize = 0;
  uint32_t dataOffset = 0;
  uint32_t tableOffset = 0;
  uint32_t fileTableOffset = 0;
  uint32_t dirTableOffset = 0;
};
// Unscrambled header bytes. parseHeader fails on a wrong signature or a
// version outside 1..3.
std::array<uint8_t, kHeaderSize> encodeHeader(const Header& header);
bool parseHeader(const uint8_t* bytes, Header& out);

struct FileEntry {
  uint32_t nameOffset = 0;
  uint32_t attributes = 0;
  uint32_t dataOffset = 0;  // directories: the directory entry's offset
  uint32_t size = 0;
  uint32_t packedSize = kNone;
  bool isDirectory() const { return (attributes & kDirectoryAttribute) != 0; }
  bool isPacked() const { return packedSize != kNone; }
};
// The times are written as 0, so the same folder always packs to the same bytes.
void appendFileEntry(std::vector<uint8_t>& out, const FileEntry& entry);
FileEntry parseFileEntry(const uint8_t* bytes, int version);

struct DirEntry {
  uint32_t selfEntry = 0;
  uint32_t parent = kNone;
  uint32_t count = 0;
  uint32_t firstEntry = 0;
};
void appendDirEntry(std::vector<uint8_t>& out, const DirEntry& entry);
DirEntry parseDirEntry(const uint8_t* bytes);

bool isCp932LeadByte(uint8_t b);
// The name with a-z turned to A-Z, CP932 double-byte characters unchanged.
std::string upperName(std::string_view name);

struct SearchForm {
  uint16_t units = 0;          // n
  uint16_t sum = 0;
  std::vector<uint8_t> bytes;  // 4n
};
SearchForm searchForm(std::string_view name);
// Appends the name entry of `name` (4 + 8n bytes, so the next stays aligned).
void appendNameEntry(std::vector<uint8_t>& out, std::string_view name);

}  // namespace platform::archive
