/*
 * Keeps the sound effects and music in process-wide tables, opened through the platform layer from
 * files under the sound folder. loadSoundEffects opens every effect slot plus a dedicated boss
 * piece up front. Music pieces are opened each time they start, and the piece they replace is
 * closed. loadMusicTable must run before playMusic; until then every entry has no file and nothing
 * plays. The two live volumes are applied when set and again to each piece as it starts.
 */
#include "core/sound_resources.h"

#include <string>

#include "core/save_data.h"

namespace core {

// Slots 0, 2, 9, 10 and 18 have no file and get handle -1, leaving 28 files to open.
const char* const EffectFiles[kEffectSlots] = {
    nullptr,           "wav_hit.wav",    nullptr,          "wav_get1.wav",     "wav_powerup.wav",
    "wav_mid_03.wav",  "wav_mid_04.wav", "wav_oto_save.wav", "wav_extend.wav", nullptr,
    nullptr,           "wav_bom1.wav",   "wav_bom2.wav",   "wav_bom3.wav",     "wav_bom4.wav",
    "wav_bom5.wav",    "wav_get_coin.wav", "wav_bom6.wav", nullptr,            "wav_bomjiki.wav",
    "wav_kasuri.wav",  "wav_mt1.wav",    "wav_mt2.wav",    "wav_mt3.wav",      "wav_bomber.wav",
    "wav_mt4.wav",     "wav_jisin.wav",  "wav_shot_01.wav", "wav_shot_02.wav", "wav_shot_03.wav",
    "wav_shot_04.wav", "wav_shot_05.wav", "wav_shot_06.wav",
};

// All 33 slots start at -1, so the first load has nothing to delete.
platform::SoundHandle SoundEffects[kEffectSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
platform::SoundHandle bossMusic = -1;
platform::SoundHandle currentMusic = -1;
int32_t liveSeVolume = 32;
int32_t liveMusicVolume = 255;
// The menu sounds default to slot 1 (cursor) and slot 3 (confirm).
int32_t menuCursorSound = kSeHit;
int32_t menuConfirmSound = kSeGet1;

namespace {
// Numbers 9 to 15 have no piece: playing one closes the current piece and leaves silence.
constexpr const char* kMusicFiles[kMusicEntries] = {
    "ogg_title.ogg",    "ogg_clear.ogg",    "ogg_continue.ogg", "ogg_sentaku.ogg",  "ogg_gameover.ogg",
    "ogg_story.ogg",    "ogg_end.ogg",      "ogg_staff.ogg",    "ogg_boss.ogg",     nullptr,
    nullptr,            nullptr,            nullptr,            nullptr,            nullptr,
    nullptr,            "ogg_stage_01.ogg", "ogg_stage_02.ogg", "ogg_stage_03.ogg", "ogg_stage_04.ogg",
    "ogg_stage_05.ogg", "ogg_stage_06.ogg", "ogg_boss_02.ogg",
};

// Example: "wav_hit.wav" opens "sound\wav_hit.wav" relative to the working folder.
platform::SoundHandle openSound(const char* file) {
  const std::string path = std::string("sound\\") + file;
  return platform::loadSound(path.c_str());
}
}  // namespace

// Zero-initialised, so every file is null until loadMusicTable runs.
MusicEntry MusicTable[kMusicEntries] = {};

namespace {
// Each start opens a piece afresh, so the opening it replaces is closed (a
// decoded stream per stage or boss would pile up otherwise). The effects and
// the boss music stay open for the whole process.
void closeReplacedPiece() {
  // The boss piece is reused for every boss fight, so it is only stopped here, never deleted.
  if (currentMusic >= 0 && currentMusic != bossMusic) platform::deleteSound(currentMusic);
  // Any entry still holding the closed handle is cleared so it cannot be used again.
  for (MusicEntry& entry : MusicTable) {
    if (entry.handle == currentMusic) entry.handle = -1;
  }
  currentMusic = -1;
}
}  // namespace

void loadSoundEffects() {
  // Table order: slot 1, then 3 to 8, 11 to 17, 19 to 32, then the boss music.
  for (int slot = 0; slot < kEffectSlots; ++slot) {
    // Reloading is allowed: each handle opened earlier is released before its slot is reopened.
    if (SoundEffects[slot] >= 0) platform::deleteSound(SoundEffects[slot]);
    SoundEffects[slot] = EffectFiles[slot] ? openSound(EffectFiles[slot]) : -1;
  }
  if (bossMusic >= 0) platform::deleteSound(bossMusic);
  // The boss piece is opened apart from music entry 8, even though both name the same file.
  bossMusic = openSound("ogg_boss.ogg");
}

void loadMusicTable() {
  // startMillis 0 makes every piece start from its beginning.
  for (int i = 0; i < kMusicEntries; ++i) MusicTable[i] = MusicEntry{kMusicFiles[i], -1, 0};
}

void applyEffectVolume() {
  liveSeVolume = saveData.seVolume;
  for (int slot = 0; slot < kEffectSlots; ++slot) {
    // Empty slots are skipped, so no volume is set on handle -1.
    if (EffectFiles[slot]) platform::setSoundVolume(SoundEffects[slot], liveSeVolume);
  }
}

void playEffect(int slot) {
  // Out-of-range slots are ignored without effect.
  if (slot < 0 || slot >= kEffectSlots) return;
  platform::stopSound(SoundEffects[slot]);
  platform::playSound(SoundEffects[slot], false);
}

void playMusic(int number) {
  // The stop comes before the range check, so an invalid number still silences the current piece
  // but does not close it.
  platform::stopSound(currentMusic);
  if (number < 0 || number >= kMusicEntries) return;
  MusicEntry& entry = MusicTable[number];
  closeReplacedPiece();
  // For numbers without a file, the old piece is already closed and currentMusic is -1, so nothing
  // plays.
  if (!entry.file) return;
  entry.handle = openSound(entry.file);
  currentMusic = entry.handle;
  platform::setSoundVolume(currentMusic, liveMusicVolume);
  platform::playSound(currentMusic, true);
  // The position is set after playback starts; with startMillis 0 this is the start.
  platform::setSoundPositionMs(currentMusic, entry.startMillis);
}

void playBossMusic() {
  platform::stopSound(currentMusic);
  closeReplacedPiece();
  currentMusic = bossMusic;
  platform::setSoundVolume(currentMusic, liveMusicVolume);
  // Played without looping: keepMusicAlive restarts it once it ends.
  platform::playSound(currentMusic, false);
}

void setMusicVolume(int volume) {
  liveMusicVolume = volume;
  platform::setSoundVolume(currentMusic, liveMusicVolume);
}

int stageMusic(int32_t stageId) {
  // Example: stage 3 gives 16 + 3 - 1 = 18, stage_03's piece; stage 11 falls back to 16.
  if (stageId >= 1 && stageId <= 6) return kMusicStage01 + stageId - 1;
  return kMusicStage01;
}

void keepMusicAlive() {
  // Restarts only a piece that exists and has stopped, without looping, so this must be called
  // again for each later stop.
  if (currentMusic >= 0 && !platform::soundPlaying(currentMusic)) platform::playSound(currentMusic, false);
}

}  // namespace core
