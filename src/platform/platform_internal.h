// State shared by the platform's own source files. Not for use outside src/platform.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace platform::internal {

struct HeadlessState {
  bool enabled = false;
  headless::Options options;
  int64_t elapsedMs = 0;  // virtual milliseconds since start; nowMillis wraps it within 31 bits
  int pad = 0;
  bool keys[kKeyCount] = {};
  int framesPresented = 0;
  std::vector<uint32_t> lastFrame;
  headless::FrameHook hook;
  std::vector<int> padScript;
  bool padScriptActive = false;
  int messageBoxAnswer = kAnswerNo;
  std::vector<headless::MessageBoxRecord> messageBoxes;
  std::vector<SoundHandle> soundsPlayed;
  std::string windowTitle;
};
HeadlessState& headlessState();

// Window / presentation (system.cpp).
void presentBackBuffer(const uint32_t* pixels);
// The answer set by answerQuestionsWith (window_probe.h), kAnswerNone if none.
int questionAnswer();

// Quit requests (quit_signals.cpp). The handlers are installed once; headless
// reset() takes them away again so a test binary stays interruptible.
void watchQuitSignals();
void unwatchQuitSignals();
void requestQuit();
void clearQuitRequest();

// Composites straight-alpha ARGB pixels at (x, y) under clip, tint and blend (graphics.cpp).
void blendArgb(const uint32_t* argb, int w, int h, int pitchPixels, int x, int y);

// The Japanese-capable font file the platform text uses; empty when none (text_font.cpp).
std::string platformFontFile();
// Our own message box window; kAnswerNone when it cannot be shown (message_box.cpp).
int showMessageWindow(const std::string& utf8Text, const std::string& utf8Caption, MessageBoxKind kind);

// Sub-systems brought up and down by init() / shutdown().
bool initGraphics();
void shutdownGraphics();
bool initFont();
void shutdownFont();
void initInput();
void shutdownInput();
void handleInputEvent(const SDL_Event& event);
void unplugVirtualControllers();  // virtual_controller.cpp
bool initSound();
void shutdownSound();
void closeAllFiles();

// The components of a game path: "\\" and "/" separate them (never the trail
// byte of a CP932 double-byte character), "." and ".." are dropped so a game
// path never leaves the game folder.
std::vector<std::string> gamePathComponents(const char* gamePath);

// Reads a loose file of the host file system whole.
bool readHostFile(const std::string& hostFile, std::vector<uint8_t>& out);
FileRead readHostFileChecked(const std::string& hostFile, std::vector<uint8_t>& out);

}  // namespace platform::internal
