// The game's thin layer over SDL2, SDL2_mixer, SDL2_ttf and the operating system.
//
// Everything that touches the screen, the sound device, the input devices, files,
// the clock or message boxes goes through here; no other folder includes SDL or
// OS headers. Handles are plain ints and -1 always means failure; operations on a
// -1 (or released) handle do nothing.
//
// Drawing is done by our own software rasteriser into a 640 x 480 back buffer
// (0x00RRGGBB pixels). That keeps the drawing rules exact and identical in the
// window and in headless tests: pure black is the transparent colour, blending and
// tinting follow the rules below, and the buffer can be read back at any time. The
// window only shows the finished buffer, scaled to its client area.
//
// Text passed to the platform (window title, message boxes, the platform font) is
// CP932 bytes, as the game's own data is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using GraphHandle = int;
using SoundHandle = int;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// ---------------------------------------------------------------------------
// Lifecycle

// Window (resizable, 640 x 480) or full screen. Chosen before init(), or
// switched in place while the window is open. Default: full screen.
void setFullScreen(bool fullScreen);
bool isFullScreen();
// The window title as CP932 bytes; may be called before or after init().
void setWindowTitle(const char* cp932Title);
// Opens the window (or the headless surface), the sound device and the input.
// Returns 0, or -1 when the platform cannot start.
int init();
bool isInitialised();
// Releases every handle, closes the window and the sound device.
void shutdown();
// Ends the program with the given exit code. In headless mode this throws
// headless::ProgramExit instead, so a test can observe the exit.
[[noreturn]] void exitProgram(int code);
// Pumps window events. Returns -1 once the program has been asked to end (see
// quitRequested), else 0.
int processMessages();
// True once the program has been asked to end: SIGINT or SIGTERM arrived, or the
// game window or the start-up question box was closed. The handlers for the two
// signals are installed by the first messageBox() or init() and stay for the
// whole process, so a signal at any moment ends the program at its next frame
// with exit code 0 instead of killing it.
bool quitRequested();

// ---------------------------------------------------------------------------
// Paths and files
//
// Game paths keep their Windows form ("data\\title.bmp", "save\\key.dat") and are
// relative to the game folder: the folder that holds the binary, unless
// setGameRoot() chose another.

void setGameRoot(const std::string& folder);
const std::string& gameRoot();
// "data\\title.bmp" -> "<game root>/data/title.bmp".
std::string hostPath(const char* gamePath);

// The game's own files ("save\\...") live in the save folder: "<game root>/save"
// unless setSaveFolder() chose another (an empty folder goes back to that).
void setSaveFolder(const std::string& folder);
std::string saveFolder();

// Where a started game reads its data and keeps its files. findGameFolders()
// picks them in this order:
//  - data: `dataOverride` when given; else the binary's folder when it holds the
//    game's data (a built or unpacked game folder, as it always was); else the
//    installed data folder;
//  - saves: `savesOverride` when given; else "save" in a game folder the player
//    may write to (never in the installed data folder, even for root); else
//    "velmora4" under $XDG_DATA_HOME (when it is an absolute path) or under
//    $HOME/.local/share.
// A save folder outside the game folder is made when missing. A folder holds the game's data when it
// has a "data" folder or a "data.dat" archive.
struct FolderSearch {
  std::string binaryFolder;   // the folder of the running binary
  std::string installedData;  // the installed data folder; empty when none
  std::string dataOverride, savesOverride;
  std::string xdgDataHome, home;  // from the environment
  // Whether the player may write into an existing folder (tests replace it).
  bool (*canWrite)(const std::string& folder) = nullptr;
};
struct GameFolders {
  std::string data;   // becomes the game root
  std::string saves;  // becomes the save folder
  // Empty, or one line saying why the game cannot start with these folders:
  // an overriding data folder without the game's data, an overriding save
  // folder that cannot be made.
  std::string problem;
  // Empty, or one line saying the save folder in the home could not be made
  // (the game plays on; saves fail as they would on a full disk).
  std::string warning;
};
// The search for this program: its binary's folder, the installed data folder
// relative to it, and the environment.
FolderSearch folderSearchForThisProgram();
GameFolders findGameFolders(const FolderSearch& search);

// Resources (pictures, sounds, maps, scripts) are read through one reader, so
// that a folder can later be served from an archive file instead.
class ResourceSource {
public:
  virtual ~ResourceSource() = default;
  // Returns 1 and fills `out` when this source serves the path, 0 when the path
  // is not its business, -1 when it should serve the path but cannot (the open
  // then fails without falling back to a loose file).
  virtual int read(const char* gamePath, std::vector<uint8_t>& out) = 0;
};
// Sources are asked in the order they were added, before loose files.
void addResourceSource(ResourceSource* source);
void removeResourceSource(ResourceSource* source);
bool readResource(const char* gamePath, std::vector<uint8_t>& out);

// Archive lookup (archive_source.cpp): from now on a resource folder may be
// served from the archive file "<folder>.<extension>" beside it, unscrambled
// with the key built from `keyString` (archive_key.h). The archive source joins
// the resource sources; shutdown() closes every archive and ends the lookup.
constexpr int kMaxOpenArchives = 512;
void enableArchives(const char* extension, const char* keyString);
void disableArchives();
int openArchiveCount();

// Byte- and line-wise reading of one resource.
int fileOpen(const char* gamePath);  // handle or -1
int fileReadByte(int file);          // 0..255, or -1 past the end
// Reads up to and excluding the next LF (a CR before it is dropped) into `line`.
// Returns false at the end of the file with nothing read.
bool fileReadLine(int file, std::string& line);
bool fileAtEnd(int file);
void fileClose(int file);

// Files the game writes itself (everything under "save\\"). When the save
// folder is not the game root's own, a file missing from it is read from the
// game root's "save" folder instead, which is how an installed game finds the
// files it ships there (the title's demonstration replay).
bool readFile(const char* gamePath, std::vector<uint8_t>& out);
// The same, telling a missing file from one that is there but cannot be read
// (a read error, a folder in its place): such a file must not be taken for
// missing and overwritten.
enum class FileRead { Ok, Missing, Failed };
FileRead readFileChecked(const char* gamePath, std::vector<uint8_t>& out);
bool fileExists(const char* gamePath);
// Renames a file, replacing `toGamePath`; false when it could not.
bool renameFile(const char* fromGamePath, const char* toGamePath);
// Crash-safe write: the bytes go to a temporary file in the same folder, are
// flushed to disk and renamed over the old file, so an interrupted write never
// leaves a damaged or empty file. Creates the folder when missing.
bool writeFileAtomic(const char* gamePath, const void* data, size_t size);

// ---------------------------------------------------------------------------
// Pictures

// Loads a BMP resource whole. -1 when it is missing or not a readable BMP.
GraphHandle loadGraph(const char* gamePath);
// Loads a BMP and cuts `count` cells of w x h, xCount per row, row by row from
// the top-left corner, into out[0..count-1]. Returns 0, or -1 (nothing filled).
int loadDivGraph(const char* gamePath, int count, int xCount, int yCount, int w, int h, GraphHandle* out);
// A new handle for a sub-rectangle of `source`, sharing its pixels.
GraphHandle derivationGraph(int x, int y, int w, int h, GraphHandle source);
// Releases one handle. The pixels go when the last handle sharing them goes.
int deleteGraph(GraphHandle handle);
// Releases every picture handle.
void deleteAllGraphs();
int liveGraphCount();
bool graphSize(GraphHandle handle, int* w, int* h);
// Makes a blank picture (filled with black) of the given size; for tools and tests.
GraphHandle makeGraph(int w, int h);
// Pixel access of a picture (0x00RRGGBB); 0 outside or for a bad handle.
uint32_t graphPixel(GraphHandle handle, int x, int y);

// ---------------------------------------------------------------------------
// Drawing into the back buffer. Every draw honours the clip area, the blend mode
// and the brightness tint in force.

enum BlendMode { kBlendNone = 0, kBlendAlpha = 1, kBlendAdd = 2 };

// Top-left corner at (x, y). With `transparent`, pure black pixels are skipped.
void drawGraph(int x, int y, GraphHandle handle, bool transparent);
// Centred on (x, y), scaled, rotated clockwise by `angle` radians, optionally
// mirrored left-right before rotation.
void drawRotaGraph(int x, int y, double scale, double angle, GraphHandle handle, bool transparent,
                   bool mirror = false);
// kBlendNone ignores `param`; kBlendAlpha mixes by param/255; kBlendAdd adds the
// source scaled by param/255, saturating.
void setDrawBlendMode(int mode, int param);
// Multiplies every drawn source colour by r/255, g/255, b/255.
void setDrawBright(int r, int g, int b);

uint32_t getColor(int r, int g, int b);
// Boxes cover x1..x2-1, y1..y2-1.
void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled);
void drawLine(int x1, int y1, int x2, int y2, uint32_t colour, int thickness = 1);
// Drawing is limited to x1..x2-1, y1..y2-1 (clamped to the screen).
void setDrawArea(int x1, int y1, int x2, int y2);
void clearDrawScreen();
// Shows the back buffer (in the window, or as the headless "last frame"). With
// vertical sync on, it returns after the display's next refresh.
void screenFlip();
// Vertical sync of screenFlip. Returns whether it is on afterwards: false when
// asked off, headless, or when the display or renderer cannot wait.
bool setVsync(bool on);
// The refresh rate of the display the window is on, in Hz; 0 when unknown or
// headless.
int displayRefreshHz();
// The back buffer itself: kScreenWidth x kScreenHeight pixels, row by row.
const uint32_t* backBuffer();

// Platform font: a Japanese-capable outline font at the current size.
constexpr uint32_t kNoEdge = 0xFFFFFFFFu;
void setFontSize(int pixels);
int fontSize();
// Draws CP932 text with its top-left corner at (x, y).
void drawString(int x, int y, const char* cp932Text, uint32_t colour, uint32_t edgeColour = kNoEdge);
// Width in pixels that drawString would cover.
int stringWidth(const char* cp932Text);

// Saves a rectangle (x1..x2-1, y1..y2-1) of the back buffer as a 24-bit BMP.
bool saveDrawScreen(int x1, int y1, int x2, int y2, const char* gamePath);

// Video memory figures. This layer keeps every picture in main memory, so the
// "video memory" it reports is a fixed budget of 256 MiB (total) less the bytes
// of the pictures it holds (free).
void videoMemory(int64_t* totalBytes, int64_t* freeBytes);

// ---------------------------------------------------------------------------
// Input

enum PadBits : int {
  kPadDown = 0x01,
  kPadLeft = 0x02,
  kPadRight = 0x04,
  kPadUp = 0x08,
  kPadButton1 = 0x10,  // Z
  kPadButton2 = 0x20,  // X
  kPadButton3 = 0x40,  // C
  kPadButton4 = 0x80,  // A
  kPadButton5 = 0x100,  // S
  kPadButton6 = 0x200,  // D
  kPadButton7 = 0x400,  // Q
  kPadButton8 = 0x800,  // W
  kPadEscape = 0x1000,
  kPadSpace = 0x2000,
};

// Keyboard and the first game controller merged into one bit set.
int padState();

// Single keys by their classic PC scan codes.
enum KeyCode : int {
  kKeyEscape = 1,
  kKey1 = 2, kKey2 = 3, kKey3 = 4, kKey4 = 5, kKey5 = 6, kKey6 = 7, kKey7 = 8, kKey8 = 9, kKey9 = 10, kKey0 = 11,
  kKeyBack = 14, kKeyTab = 15,
  kKeyQ = 16, kKeyW = 17, kKeyE = 18, kKeyR = 19, kKeyT = 20, kKeyY = 21, kKeyU = 22, kKeyI = 23, kKeyO = 24,
  kKeyP = 25,
  kKeyReturn = 28, kKeyLControl = 29,
  kKeyA = 30, kKeyS = 31, kKeyD = 32, kKeyF = 33, kKeyG = 34, kKeyH = 35, kKeyJ = 36, kKeyK = 37, kKeyL = 38,
  kKeyLShift = 42,
  kKeyZ = 44, kKeyX = 45, kKeyC = 46, kKeyV = 47, kKeyB = 48, kKeyN = 49, kKeyM = 50,
  kKeyRShift = 54, kKeySpace = 57,
  kKeyF1 = 59, kKeyF2 = 60, kKeyF3 = 61, kKeyF4 = 62, kKeyF5 = 63, kKeyF6 = 64, kKeyF7 = 65, kKeyF8 = 66,
  kKeyF9 = 67, kKeyF10 = 68,
  kKeyNumpad7 = 71, kKeyNumpad8 = 72, kKeyNumpad9 = 73, kKeyNumpad4 = 75, kKeyNumpad5 = 76, kKeyNumpad6 = 77,
  kKeyNumpad1 = 79, kKeyNumpad2 = 80, kKeyNumpad3 = 81, kKeyNumpad0 = 82,
  kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208,
  kKeyCount = 256,
};
bool keyDown(int scanCode);

// ---------------------------------------------------------------------------
// Sound

// Loads a WAV or Ogg Vorbis resource. Long pieces (Ogg) are streamed; only one
// streamed piece plays at a time, starting another stops the previous one.
SoundHandle loadSound(const char* gamePath);
// Plays from the beginning, once or looping. 0, or -1 for a bad handle.
int playSound(SoundHandle handle, bool loop);
int stopSound(SoundHandle handle);
bool soundPlaying(SoundHandle handle);
// 0..255; takes effect at once, also while playing.
void setSoundVolume(SoundHandle handle, int volume);
int soundVolume(SoundHandle handle);
// Playback position in milliseconds (streamed pieces; 0 for short effects).
void setSoundPositionMs(SoundHandle handle, int ms);
int soundPositionMs(SoundHandle handle);
int deleteSound(SoundHandle handle);
int liveSoundCount();

// ---------------------------------------------------------------------------
// Clock and calendar

// Milliseconds since start-up, wrapping within 31 bits.
int nowMillis();
void sleepMillis(int ms);
// A monotonic microsecond clock (virtual in headless mode, like nowMillis).
int64_t preciseMicros();
// Waits until preciseMicros() reaches `target`: sleeps for most of the time and
// spins only for the last moment.
void waitUntilMicros(int64_t target);

// CPU time this process has used, for benchmarks.
int64_t processCpuMicros();

struct DateTime {
  int year, month, day, hour, minute, second;
};
DateTime localDateTime();

// ---------------------------------------------------------------------------
// Message boxes (CP932 text)

enum MessageBoxKind { kMessageYesNoQuestion, kMessageOkError };
// kAnswerClosed: a question box was closed (or a signal arrived) without an
// answer; quitRequested() is then true. An error box that is closed answers OK.
enum MessageBoxAnswer { kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7, kAnswerNone = -1, kAnswerClosed = -2 };
int messageBox(const char* cp932Text, const char* cp932Caption, MessageBoxKind kind);

// One line in the message log (standard error), plain ASCII.
void logMessage(const char* text);
// Text as it stands on standard output, or standard error (the command line's
// help and complaints).
void printText(const std::string& text, bool toStandardError);

// ---------------------------------------------------------------------------
// Text encoding

// CP932 bytes to UTF-8 (invalid bytes become U+FFFD).
std::string cp932ToUtf8(const std::string& cp932);
std::string utf8ToCp932(const std::string& utf8);

}  // namespace platform
