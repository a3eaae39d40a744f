// The WAV files of the sound effects (all integers little-endian):
//
//   offset size  field
//        0    4  "RIFF"
//        4    4  36 + size of the samples
//        8    8  "WAVEfmt "
//       16    4  16 (size of the format)
//       20    2  1 (PCM)
//       22    2  channels (1 or 2)
//       24    4  samples per second (44100)
//       28    4  bytes per second
//       32    2  bytes per frame (2 per channel)
//       34    2  16 bits per sample
//       36    4  "data"
//       40    4  size of the samples
//       44       the frames: one signed 16-bit sample per channel, left first
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/bytes.h"

namespace audio {

namespace {

// Writes to path plus ".partial" and renames it over path only after the stream has closed at the
// end of the inner block. A reader of path therefore sees either the old file or the complete new
// one. A failed write throws and leaves the temporary file behind.
void writeFileAtomically(const std::string& path, const void* data, size_t size) {
  std::string temp = path + ".partial";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("cannot write " + temp);
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!f) throw std::runtime_error("cannot write " + temp);
  }
  std::filesystem::rename(temp, path);
}

}  // namespace

void writeWav(const std::string& path, const std::vector<const std::vector<float>*>& channels) {
  const uint16_t channelCount = static_cast<uint16_t>(channels.size());
  // The frame count comes from the first channel, and every other channel is read for that many
  // frames. For one second of stereo, 44100 frames give 176400 data bytes and a RIFF size of
  // 176436.
  const size_t frames = channels.front()->size();
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channelCount * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  base::ByteWriter w(out);
  w.bytes("RIFF", 4);
  w.u32(36 + dataBytes);
  w.bytes("WAVEfmt ", 8);
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(channelCount);
  w.u32(kSampleRate);
  w.u32(kSampleRate * channelCount * 2);
  w.u16(static_cast<uint16_t>(channelCount * 2));
  w.u16(16);
  w.bytes("data", 4);
  w.u32(dataBytes);
  for (size_t i = 0; i < frames; ++i) {
    for (const auto* ch : channels) {
      // Samples are clamped to -1..1 and scaled by 32767, so 1.0 becomes 32767, -1.0 becomes
      // -32767 and 0.5 rounds to 16384. The signed value is written through the unsigned writer as
      // its two's-complement bits.
      double s = std::clamp(static_cast<double>((*ch)[i]), -1.0, 1.0);
      w.u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0))));
    }
  }
  writeFileAtomically(path, out.data(), out.size());
}

void writeOgg(const std::string& path, const Stereo& audio, const std::string& title, int serial, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refused its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
  vorbis_comment_add_tag(&comment, "ENCODER", "velmora-audio");

  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  std::string bytes;
  ogg_page page;
  auto appendPage = [&]() {
    bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  };

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  while (ogg_stream_flush(&stream, &page) != 0) appendPage();

  const size_t kChunk = 4096;
  size_t pos = 0;
  bool finished = false;
  while (!finished) {
    // Audio is fed in blocks of at most 4096 frames. When none are left, a write of zero frames
    // marks the end of the stream, and this pass still drains the remaining blocks before the loop
    // stops.
    size_t n = std::min(kChunk, audio.frames() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::copy(audio.left.begin() + pos, audio.left.begin() + pos + n, buffer[0]);
      std::copy(audio.right.begin() + pos, audio.right.begin() + pos + n, buffer[1]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      pos += n;
    }
    // Each analysed block goes through the bitrate manager, which may release zero or more
    // packets; every page that fills is appended at once.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          appendPage();
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    if (n == 0) finished = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) appendPage();

  // The encoder state is released in the reverse order of its setup, and only then are the
  // collected bytes written out.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  writeFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace audio
