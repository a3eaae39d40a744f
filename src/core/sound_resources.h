// Sound effects, music pieces and the two live volumes.
//
// Missing files give empty handles (-1), which play nothing: sound is never a
// reason to stop the game.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace core {

constexpr int kEffectSlots = 33;
constexpr int kMusicEntries = 23;

// Effect slots by file.
enum EffectSlot : int {
  kSeHit = 1,  // menu cursor sound
  kSeGet1 = 3, // menu confirm sound
  kSePowerUp = 4,
  kSeMid03 = 5,
  kSeMid04 = 6,
  kSeOtoSave = 7,
  kSeExtend = 8,
  kSeBom1 = 11,
  kSeBom2 = 12,
  kSeBom3 = 13,
  kSeBom4 = 14,
  kSeBom5 = 15,
  kSeGetCoin = 16,
  kSeBom6 = 17,
  kSeBomJiki = 19,
  kSeKasuri = 20,
  kSeMt1 = 21,
  kSeMt2 = 22,
  kSeMt3 = 23,
  kSeBomber = 24,
  kSeMt4 = 25,
  kSeJisin = 26,
  kSeShot01 = 27,
  kSeShot02 = 28,
  kSeShot03 = 29,
  kSeShot04 = 30,
  kSeShot05 = 31,
  kSeShot06 = 32,
};

// Music numbers.
enum MusicNumber : int {
  kMusicTitle = 0,
  kMusicClear = 1,
  kMusicContinue = 2,
  kMusicSelect = 3,
  kMusicGameOver = 4,
  kMusicStory = 5,
  kMusicEnd = 6,
  kMusicStaff = 7,
  kMusicBoss = 8,
  kMusicStage01 = 16,  // stage identifiers 1..6 play 16..21
  kMusicBoss02 = 22,
};

struct MusicEntry {
  const char* file;  // name inside "sound\", nullptr for numbers without a piece
  platform::SoundHandle handle;  // handle of its last opening
  int32_t startMillis;
};

// Effect file names by slot (nullptr for empty slots).
extern const char* const EffectFiles[kEffectSlots];
extern platform::SoundHandle SoundEffects[kEffectSlots];
extern platform::SoundHandle bossMusic;
extern MusicEntry MusicTable[kMusicEntries];
extern platform::SoundHandle currentMusic;
extern int32_t liveSeVolume;     // 32 until start-up copies the save data
extern int32_t liveMusicVolume;  // 255 until start-up copies the save data

// The menu framework's two sounds (effect slots), set at start-up.
extern int32_t menuCursorSound;
extern int32_t menuConfirmSound;

// Opens the 28 effect files and the boss music (start-up).
void loadSoundEffects();
// Fills the music table (start-up).
void loadMusicTable();
// liveSeVolume = SaveData.seVolume, applied to every effect.
void applyEffectVolume();
// Stops the effect and plays it once from its beginning.
void playEffect(int slot);
// Stops the current piece, opens `number` afresh and loops it from its start.
void playMusic(int number);
// Stops the current piece and plays the boss music once (the stage driver
// restarts it when it ends).
void playBossMusic();
// Sets the music volume, applied at once to the piece playing.
void setMusicVolume(int volume);
// The piece of a stage: 16..21 for identifiers 1..6, 16 for any other.
int stageMusic(int32_t stageId);
// Restarts the current piece from its beginning when it has stopped (the stage
// driver's keep-alive).
void keepMusicAlive();

}  // namespace core
