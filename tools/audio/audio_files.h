// Writing the finished sounds: 16-bit PCM WAV for effects, Ogg Vorbis for music.
// Both are written to a temporary name first and renamed, so an interrupted run
// never leaves a half-written file that looks finished.
#pragma once

#include <string>
#include <vector>

#include "render.h"

namespace audio {

// Interleaves the channels (one or two buffers of equal length) as 16-bit PCM.
void writeWav(const std::string& path, const std::vector<const std::vector<float>*>& channels);

// Variable bit rate at the given libvorbis quality (-0.1 .. 1.0). The stream serial
// number is fixed by the caller so the same input gives the same bytes.
void writeOgg(const std::string& path, const Stereo& audio, const std::string& title, int serial, float quality);

}  // namespace audio
