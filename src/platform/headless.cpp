// Headless mode: virtual clock, scripted input, recorded message boxes and
// frames, and program exits that a test can catch.
#include "platform/headless.h"

#include "platform/platform_internal.h"

namespace platform {

namespace internal {
// A single function-local static, shared by this namespace and the platform's internal code.
HeadlessState& headlessState() {
  static HeadlessState state;
  return state;
}
}  // namespace internal

namespace headless {

namespace {
internal::HeadlessState& hs() { return internal::headlessState(); }
}  // namespace

void enable(const Options& options) {
  internal::HeadlessState& h = hs();
  h.enabled = true;
  h.options = options;
  h.messageBoxAnswer = options.messageBoxAnswer;
  // The game root changes only when the options name one; otherwise it stays as it was.
  if (!options.gameRoot.empty()) setGameRoot(options.gameRoot);
}

bool enabled() { return hs().enabled; }

void reset() {
  // Shutdown comes first, while the old state is still in place. Then the state is replaced,
  // keeping only the enabled flag and the options, so the next test starts with the same options
  // and message-box answer.
  if (isInitialised()) shutdown();
  internal::clearQuitRequest();
  internal::unwatchQuitSignals();
  internal::HeadlessState& h = hs();
  const bool wasEnabled = h.enabled;
  const Options options = h.options;
  h = internal::HeadlessState{};
  h.enabled = wasEnabled;
  h.options = options;
  h.messageBoxAnswer = options.messageBoxAnswer;
}

void setPad(int bits) {
  hs().pad = bits;
  // A fixed setting turns off any pad script, so the script no longer replaces these bits.
  hs().padScriptActive = false;
}

void setKey(int scanCode, bool down) {
  // Scan code 0 and codes outside the key table are ignored.
  if (scanCode > 0 && scanCode < kKeyCount) hs().keys[scanCode] = down;
}

void releaseAll() {
  internal::HeadlessState& h = hs();
  h.pad = 0;
  h.padScriptActive = false;
  for (bool& key : h.keys) key = false;
}

void setFrameHook(FrameHook hook) { hs().hook = std::move(hook); }

void setPadScript(std::vector<int> bitsPerFrame) {
  internal::HeadlessState& h = hs();
  h.padScript = std::move(bitsPerFrame);
  h.padScriptActive = true;
  // The pad changes at once to the script entry for the frames presented so far. For example,
  // after 3 presented frames entry 3 applies; past the end the pad is 0.
  const size_t index = static_cast<size_t>(h.framesPresented);
  h.pad = index < h.padScript.size() ? h.padScript[index] : 0;
}

void closeWindow() { internal::requestQuit(); }

int framesPresented() { return hs().framesPresented; }

const std::vector<uint32_t>& lastFrame() {
  internal::HeadlessState& h = hs();
  // Allocated on first read, so this is a black frame until one is presented.
  if (h.lastFrame.empty()) h.lastFrame.assign(kScreenWidth * kScreenHeight, 0);
  return h.lastFrame;
}

uint32_t lastFramePixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return lastFrame()[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
}

void advanceClock(int ms) { hs().elapsedMs += ms; }

// Masked to 31 bits, so the value never goes negative and wraps to 0 after 2147483647 ms of
// virtual time.
int clockMillis() { return static_cast<int>(hs().elapsedMs & 0x7FFFFFFF); }

void setMessageBoxAnswer(int answer) { hs().messageBoxAnswer = answer; }

const std::vector<MessageBoxRecord>& messageBoxes() { return hs().messageBoxes; }

const std::vector<SoundHandle>& soundsPlayed() { return hs().soundsPlayed; }

const std::string& windowTitle() { return hs().windowTitle; }

}  // namespace headless

}  // namespace platform
