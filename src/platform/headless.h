// Headless mode: the real game code with no display and no sound device.
//
// Tests and tools (the simulator, the asset checks) switch it on before
// platform::init(). Then:
//   - SDL runs on its dummy video and audio drivers; the back buffer is an
//     ordinary memory surface and every presented frame can be read back;
//   - the clock is virtual: it starts at 0 and moves only when the game waits
//     (waitSince, sleepMillis) or when the test advances it;
//   - pad and key state come from the test, set before each frame or from a
//     frame hook;
//   - message boxes are answered by the test and recorded;
//   - exitProgram() throws ProgramExit instead of ending the process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::headless {

struct Options {
  std::string gameRoot;       // folder with data, sound, up_data02, save
  bool virtualClock = true;   // false: the real clock (benchmarks)
  int messageBoxAnswer = kAnswerNo;
  // With the virtual clock, localDateTime() is this moment plus the virtual
  // time elapsed, so date-stamped files are reproducible.
  DateTime startDate = {2026, 1, 1, 12, 0, 0};
};

// Thrown by exitProgram() in headless mode.
struct ProgramExit {
  int code;
};

void enable(const Options& options);
bool enabled();
// Back to a clean state: shuts the platform down if needed and forgets input,
// hooks, records and the clock. Call between tests.
void reset();

// Input seen by padState() and keyDown() from now on.
void setPad(int bits);
void setKey(int scanCode, bool down);
void releaseAll();
// Called by screenFlip() after each presented frame with the number of frames
// presented so far (1 for the first). The hook may set input for the next frame,
// read the frame, or throw to stop the screen under test.
using FrameHook = std::function<void(int frame)>;
void setFrameHook(FrameHook hook);
// Convenience: pad bits per frame (entry i is in force during frame i + 1, that
// is after i frames were presented); 0 past the end.
void setPadScript(std::vector<int> bitsPerFrame);
// Makes processMessages() report a closed window from now on.
void closeWindow();

// Virtual game controllers (SDL's virtual joystick of the game-controller
// type). While headless, padState() merges these, and only these, with the
// scripted pad bits, the way the window merges a real controller with the
// keyboard. Plugging and unplugging is seen at the next processMessages(), new
// button and stick positions at the next one too. Needs init().
enum ControllerButton : int {
  kButtonA = 0, kButtonB, kButtonX, kButtonY, kButtonBack, kButtonGuide, kButtonStart, kButtonLeftStick,
  kButtonRightStick, kButtonLeftShoulder, kButtonRightShoulder, kButtonDpadUp, kButtonDpadDown,
  kButtonDpadLeft, kButtonDpadRight,
};
enum ControllerAxis : int { kAxisLeftX = 0, kAxisLeftY = 1 };
// Returns a controller id, or -1 when SDL cannot attach one.
int plugController();
void unplugController(int controller);
void setControllerButton(int controller, ControllerButton button, bool down);
// -32768..32767; up and left are negative.
void setControllerAxis(int controller, ControllerAxis axis, int value);

int framesPresented();
// The last presented frame (all zero before the first).
const std::vector<uint32_t>& lastFrame();
uint32_t lastFramePixel(int x, int y);

// Virtual clock.
void advanceClock(int ms);
int clockMillis();

// Message boxes.
struct MessageBoxRecord {
  std::string text;     // CP932 bytes as passed
  std::string caption;  // CP932 bytes as passed
  MessageBoxKind kind;
};
void setMessageBoxAnswer(int answer);
const std::vector<MessageBoxRecord>& messageBoxes();

// The window title last set (CP932 bytes as passed).
const std::string& windowTitle();

// Sounds started with playSound since the last reset, in order (handles).
const std::vector<SoundHandle>& soundsPlayed();

}  // namespace platform::headless
