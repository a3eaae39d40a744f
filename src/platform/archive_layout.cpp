/*
 * Converts the archive's header, file entries, directory entries and name entries between their
 * structs and little-endian bytes. The append functions grow a table block for the packer, and the
 * parse functions read back bytes that are already unscrambled. searchForm turns a name into its
 * uppercased, zero-padded form and a 16-bit byte sum, which appendNameEntry writes ahead of the
 * name itself.
 */
#include "platform/archive_layout.h"

#include <algorithm>

#include "base/bytes.h"

namespace platform::archive {

std::array<uint8_t, kHeaderSize> encodeHeader(const Header& header) {
  std::vector<uint8_t> bytes;
  base::ByteWriter w(bytes);
  w.bytes("DX", 2);
  w.u16(static_cast<uint16_t>(header.version));
  w.u32(header.tableSize);
  w.u32(header.dataOffset);
  w.u32(header.tableOffset);
  w.u32(header.fileTableOffset);
  w.u32(header.dirTableOffset);
  std::array<uint8_t, kHeaderSize> b{};
  // The writer produces 2 + 2 + 5 × 4 = 24 bytes, exactly kHeaderSize.
  std::copy(bytes.begin(), bytes.end(), b.begin());
  return b;
}

bool parseHeader(const uint8_t* bytes, Header& out) {
  base::ByteReader r(bytes, kHeaderSize);
  if (r.u8() != 'D' || r.u8() != 'X') return false;
  out.version = r.u16();
  // A version of 0 or above kMaxVersion is rejected before any offset is read.
  if (out.version < 1 || out.version > kMaxVersion) return false;
  out.tableSize = r.u32();
  out.dataOffset = r.u32();
  out.tableOffset = r.u32();
  out.fileTableOffset = r.u32();
  out.dirTableOffset = r.u32();
  return true;
}

void appendFileEntry(std::vector<uint8_t>& out, const FileEntry& entry) {
  base::ByteWriter w(out);
  w.u32(entry.nameOffset);
  w.u32(entry.attributes);
  w.zeros(24);  // creation, access and write times
  w.u32(entry.dataOffset);
  w.u32(entry.size);
  w.u32(entry.packedSize);
}

FileEntry parseFileEntry(const uint8_t* bytes, int version) {
  // The reader covers only this version's entry size, 40 bytes for version 1 and 44 otherwise.
  base::ByteReader r(bytes, fileEntrySize(version));
  FileEntry e;
  e.nameOffset = r.u32();
  e.attributes = r.u32();
  r.skip(24);
  e.dataOffset = r.u32();
  e.size = r.u32();
  // Version 1 entries have no packed-size field, so they read as kNone, meaning stored.
  e.packedSize = version >= 2 ? r.u32() : kNone;
  return e;
}

void appendDirEntry(std::vector<uint8_t>& out, const DirEntry& entry) {
  base::ByteWriter w(out);
  w.u32(entry.selfEntry);
  w.u32(entry.parent);
  w.u32(entry.count);
  w.u32(entry.firstEntry);
}

DirEntry parseDirEntry(const uint8_t* bytes) {
  base::ByteReader r(bytes, kDirEntrySize);
  DirEntry e;
  e.selfEntry = r.u32();
  e.parent = r.u32();
  e.count = r.u32();
  e.firstEntry = r.u32();
  return e;
}

bool isCp932LeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::string upperName(std::string_view name) {
  std::string upper(name);
  for (size_t i = 0; i < upper.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(upper[i]);
    if (isCp932LeadByte(b)) {
      // A lead byte in the last position makes i equal the size, and the loop ends.
      ++i;  // the trail byte may look like a-z; it stays as it is
    } else if (b >= 'a' && b <= 'z') {
      upper[i] = static_cast<char>(b - 'a' + 'A');
    }
  }
  return upper;
}

SearchForm searchForm(std::string_view name) {
  SearchForm form;
  // n = (length + 4) / 4 always leaves at least one zero byte: a 3-byte name gets 4 bytes, and a
  // 4-byte name gets 8.
  form.units = static_cast<uint16_t>((name.size() + 4) / 4);
  form.bytes.assign(4u * form.units, 0);
  const std::string upper = upperName(name);
  // upperName keeps the length, so the copy fits inside the 4n bytes.
  std::copy(upper.begin(), upper.end(), form.bytes.begin());
  // The sum wraps modulo 65536 through the uint16_t cast.
  for (uint8_t b : form.bytes) form.sum = static_cast<uint16_t>(form.sum + b);
  return form;
}

void appendNameEntry(std::vector<uint8_t>& out, std::string_view name) {
  const SearchForm form = searchForm(name);
  base::ByteWriter w(out);
  w.u16(form.units);
  w.u16(form.sum);
  w.bytes(form.bytes.data(), form.bytes.size());
  const size_t written = out.size();
  out.insert(out.end(), name.begin(), name.end());
  // The name is shorter than 4n bytes, so this only pads with zeros. For example, "a.bmp" (n = 2)
  // makes a 4 + 8 + 8 = 20-byte entry.
  out.resize(written + form.bytes.size(), 0);  // zero-ended within the same 4n bytes
}

}  // namespace platform::archive
