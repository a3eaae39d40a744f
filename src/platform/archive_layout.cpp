#include "platform/archive_layout.h"

namespace platform::archive {

uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void writeU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void writeU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void appendU32(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t b[4];
  writeU32(b, v);
  out.insert(out.end(), b, b + 4);
}

std::array<uint8_t, kHeaderSize> encodeHeader(const Header& header) {
  std::array<uint8_t, kHeaderSize> b{};
  b[0] = 'D';
  b[1] = 'X';
  writeU16(&b[2], static_cast<uint16_t>(header.version));
  writeU32(&b[4], header.tableSize);
  writeU32(&b[8], header.dataOffset);
  writeU32(&b[12], header.tableOffset);
  writeU32(&b[16], header.fileTableOffset);
  writeU32(&b[20], header.dirTableOffset);
  return b;
}

bool parseHeader(const uint8_t* bytes, Header& out) {
  if (bytes[0] != 'D' || bytes[1] != 'X') return false;
  out.version = readU16(&bytes[2]);
  if (out.version < 1 || out.version > kMaxVersion) return false;
  out.tableSize = readU32(&bytes[4]);
  out.dataOffset = readU32(&bytes[8]);
  out.tableOffset = readU32(&bytes[12]);
  out.fileTableOffset = readU32(&bytes[16]);
  out.dirTableOffset = readU32(&bytes[20]);
  return true;
}

void appendFileEntry(std::vector<uint8_t>& out, const FileEntry& entry) {
  appendU32(out, entry.nameOffset);
  appendU32(out, entry.attributes);
  out.insert(out.end(), 24, 0);  // creation, access and write times
  appendU32(out, entry.dataOffset);
  appendU32(out, entry.size);
  appendU32(out, entry.packedSize);
}

FileEntry parseFileEntry(const uint8_t* bytes, int version) {
  FileEntry e;
  e.nameOffset = readU32(bytes);
  e.attributes = readU32(bytes + 4);
  e.dataOffset = readU32(bytes + 32);
  e.size = readU32(bytes + 36);
  e.packedSize = version >= 2 ? readU32(bytes + 40) : kNone;
  return e;
}

void appendDirEntry(std::vector<uint8_t>& out, const DirEntry& entry) {
  appendU32(out, entry.selfEntry);
  appendU32(out, entry.parent);
  appendU32(out, entry.count);
  appendU32(out, entry.firstEntry);
}

DirEntry parseDirEntry(const uint8_t* bytes) {
  return DirEntry{readU32(bytes), readU32(bytes + 4), readU32(bytes + 8), readU32(bytes + 12)};
}

bool isCp932LeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::string upperName(std::string_view name) {
  std::string upper(name);
  for (size_t i = 0; i < upper.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(upper[i]);
    if (isCp932LeadByte(b)) {
      ++i;  // the trail byte may look like a-z; it stays as it is
    } else if (b >= 'a' && b <= 'z') {
      upper[i] = static_cast<char>(b - 'a' + 'A');
    }
  }
  return upper;
}

SearchForm searchForm(std::string_view name) {
  SearchForm form;
  form.units = static_cast<uint16_t>((name.size() + 4) / 4);
  form.bytes.assign(4u * form.units, 0);
  const std::string upper = upperName(name);
  std::copy(upper.begin(), upper.end(), form.bytes.begin());
  for (uint8_t b : form.bytes) form.sum = static_cast<uint16_t>(form.sum + b);
  return form;
}

void appendNameEntry(std::vector<uint8_t>& out, std::string_view name) {
  const SearchForm form = searchForm(name);
  uint8_t head[4];
  writeU16(head, form.units);
  writeU16(head + 2, form.sum);
  out.insert(out.end(), head, head + 4);
  out.insert(out.end(), form.bytes.begin(), form.bytes.end());
  const size_t written = out.size();
  out.insert(out.end(), name.begin(), name.end());
  out.resize(written + form.bytes.size(), 0);  // zero-ended within the same 4n bytes
}

}  // namespace platform::archive
