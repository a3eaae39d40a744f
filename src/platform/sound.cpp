// Sound effects and music through SDL2_mixer.
//
// Short sounds (WAV) are decoded once and each handle plays on a mixer channel
// of its own, so stopping or asking about one effect never touches another. Long
// pieces (Ogg Vorbis) are streamed from memory through the mixer's music stream;
// only one of them plays at a time.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "platform/platform_internal.h"

namespace platform {

namespace {

// Keeps every loaded sound in one static table whose index is the handle, so a handle stays valid
// until deleteSound or shutdownSound resets its slot. loadSound reads the resource and, by a
// ".ogg" ending, either keeps the bytes for the mixer's single music stream or decodes a chunk and
// gives it channel handle - 1, growing the mixer's channel count as needed. Streams share the one
// music stream, and activeStream records which handle holds it, so stop, volume and position calls
// act on a stream only while it is the active one. initSound must have opened the device, or
// loadSound returns -1.
struct Sound {
  bool used = false;
  bool stream = false;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  std::vector<uint8_t> bytes;  // the stream's source, alive while it plays
  // Handle minus one for chunks, so handle 1 plays on channel 0; stays -1 for streams.
  int channel = -1;
  // On the game's 0..255 scale; mixerVolume converts it when it is applied.
  int volume = 255;
};

struct SoundState {
  bool deviceOpen = false;
  std::vector<Sound> sounds{1};  // handle 0 unused
  // How many mixer channels are allocated: 32 when the device opens, then raised whenever a new
  // chunk's channel would fall outside them.
  int channels = 0;
  // The handle that last started the music stream, or -1; stopSound leaves it set, deleteSound and
  // shutdownSound clear it.
  SoundHandle activeStream = -1;
};

SoundState& snd() {
  static SoundState state;
  return state;
}

// Null for handle 0, negatives, numbers past the table and freed slots alike.
Sound* soundOf(SoundHandle handle) {
  SoundState& s = snd();
  if (handle <= 0 || handle >= static_cast<int>(s.sounds.size())) return nullptr;
  Sound& sound = s.sounds[static_cast<size_t>(handle)];
  return sound.used ? &sound : nullptr;
}

// Clamps first, then rescales: 255 gives MIX_MAX_VOLUME, and 128 gives 128 * 128 / 255 = 64.
int mixerVolume(int volume) { return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255; }

// Case-blind check of the last four characters; paths shorter than four never match.
bool endsWithOgg(const char* path) {
  std::string p(path);
  if (p.size() < 4) return false;
  std::string ext = p.substr(p.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".ogg";
}

void freeSound(Sound& sound) {
  if (sound.chunk) {
    // The chunk's channel is halted before the chunk is freed so the mixer is not left playing
    // freed memory.
    if (sound.channel >= 0) Mix_HaltChannel(sound.channel);
    Mix_FreeChunk(sound.chunk);
  }
  if (sound.music) Mix_FreeMusic(sound.music);
  // Resetting the slot marks it unused, so the next loadSound can take its number.
  sound = Sound{};
}

}  // namespace

SoundHandle loadSound(const char* gamePath) {
  SoundState& s = snd();
  if (!s.deviceOpen || !gamePath) return -1;
  Sound sound;
  if (!readResource(gamePath, sound.bytes) || sound.bytes.empty()) return -1;
  // The stream reads these bytes while it plays; moving the vector into the table at the end keeps
  // the same buffer, so the pointer stays good.
  SDL_RWops* rw = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
  if (!rw) return -1;
  if (endsWithOgg(gamePath)) {
    sound.stream = true;
    sound.music = Mix_LoadMUS_RW(rw, 1);
    if (!sound.music) return -1;
  } else {
    sound.chunk = Mix_LoadWAV_RW(rw, 1);
    sound.bytes.clear();
    sound.bytes.shrink_to_fit();
    if (!sound.chunk) return -1;
  }
  sound.used = true;
  // Reuse a free handle number, else grow.
  size_t index = 1;
  while (index < s.sounds.size() && s.sounds[index].used) ++index;
  if (index == s.sounds.size()) s.sounds.emplace_back();
  if (!sound.stream) {
    sound.channel = static_cast<int>(index) - 1;
    if (sound.channel >= s.channels) {
      // Grows with room to spare: with 32 channels, handle 33 needs channel 32 and raises the
      // count to 48.
      s.channels = sound.channel + 16;
      Mix_AllocateChannels(s.channels);
    }
  }
  s.sounds[index] = std::move(sound);
  return static_cast<SoundHandle>(index);
}

int playSound(SoundHandle handle, bool loop) {
  Sound* sound = soundOf(handle);
  if (!sound) return -1;
  internal::HeadlessState& h = internal::headlessState();
  if (h.enabled) h.soundsPlayed.push_back(handle);
  if (sound->stream) {
    SoundState& s = snd();
    // Whatever stream was playing stops, since only one plays at a time.
    Mix_HaltMusic();
    s.activeStream = handle;
    Mix_VolumeMusic(mixerVolume(sound->volume));
    if (Mix_PlayMusic(sound->music, loop ? -1 : 1) != 0) return -1;
    return 0;
  }
  // Halting first makes a replay start from the beginning; a loop count of 0 plays the chunk once.
  Mix_HaltChannel(sound->channel);
  Mix_Volume(sound->channel, mixerVolume(sound->volume));
  return Mix_PlayChannel(sound->channel, sound->chunk, loop ? -1 : 0) < 0 ? -1 : 0;
}

int stopSound(SoundHandle handle) {
  Sound* sound = soundOf(handle);
  if (!sound) return -1;
  if (sound->stream) {
    // A stream that another has since replaced is not active, so stopping it leaves the current
    // music alone.
    if (snd().activeStream == handle) Mix_HaltMusic();
  } else {
    Mix_HaltChannel(sound->channel);
  }
  return 0;
}

bool soundPlaying(SoundHandle handle) {
  Sound* sound = soundOf(handle);
  if (!sound) return false;
  if (sound->stream) return snd().activeStream == handle && Mix_PlayingMusic() != 0;
  // The chunk is compared too, so the channel counts only while it is playing this handle's chunk.
  return Mix_Playing(sound->channel) != 0 && Mix_GetChunk(sound->channel) == sound->chunk;
}

void setSoundVolume(SoundHandle handle, int volume) {
  Sound* sound = soundOf(handle);
  if (!sound) return;
  sound->volume = std::clamp(volume, 0, 255);
  if (sound->stream) {
    // A stream's volume is stored when inactive and applied by playSound when it starts.
    if (snd().activeStream == handle) Mix_VolumeMusic(mixerVolume(sound->volume));
  } else {
    Mix_Volume(sound->channel, mixerVolume(sound->volume));
  }
}

int soundVolume(SoundHandle handle) {
  Sound* sound = soundOf(handle);
  return sound ? sound->volume : 0;
}

void setSoundPositionMs(SoundHandle handle, int ms) {
  Sound* sound = soundOf(handle);
  if (!sound || !sound->stream || snd().activeStream != handle) return;
  // Milliseconds to seconds: 1500 gives 1.5; negatives start from 0.
  Mix_SetMusicPosition(std::max(0, ms) / 1000.0);
}

int soundPositionMs(SoundHandle handle) {
  Sound* sound = soundOf(handle);
  if (!sound || !sound->stream || snd().activeStream != handle || !Mix_PlayingMusic()) return 0;
  const double seconds = Mix_GetMusicPosition(sound->music);
  // A negative position from the mixer reads as 0.
  return seconds > 0.0 ? static_cast<int>(seconds * 1000.0) : 0;
}

int deleteSound(SoundHandle handle) {
  Sound* sound = soundOf(handle);
  if (!sound) return -1;
  if (sound->stream && snd().activeStream == handle) {
    Mix_HaltMusic();
    snd().activeStream = -1;
  }
  freeSound(*sound);
  return 0;
}

int liveSoundCount() {
  int count = 0;
  for (const Sound& sound : snd().sounds) count += sound.used ? 1 : 0;
  return count;
}

namespace internal {

// SDL's audio subsystem must already be initialised; without it this returns false, leaving sound
// silent. Once open, later calls return true at once.
bool initSound() {
  SoundState& s = snd();
  if (s.deviceOpen) return true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return false;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_Log("No sound device: %s", Mix_GetError());
    return false;
  }
  s.channels = 32;
  Mix_AllocateChannels(s.channels);
  s.deviceOpen = true;
  return true;
}

void shutdownSound() {
  SoundState& s = snd();
  if (!s.deviceOpen) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (Sound& sound : s.sounds) {
    if (sound.used) freeSound(sound);
  }
  // Back to the single placeholder, so handle numbers start again at 1.
  s.sounds.assign(1, Sound{});
  s.activeStream = -1;
  Mix_CloseAudio();
  Mix_Quit();
  s.deviceOpen = false;
}

}  // namespace internal

}  // namespace platform
