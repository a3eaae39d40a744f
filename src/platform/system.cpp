// Lifecycle, window, event pump, clock, calendar and message boxes.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/platform_internal.h"

namespace platform {

namespace {

struct SystemState {
  bool initialised = false;
  bool fullScreen = true;
  std::string titleUtf8 = "Velmora";
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};

SystemState& sys() {
  static SystemState state;
  return state;
}

bool headlessOn() { return internal::headlessState().enabled; }

bool openWindow() {
  SystemState& s = sys();
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (s.fullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  s.window = SDL_CreateWindow(s.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                              kScreenHeight, flags);
  if (!s.window) return false;
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) return false;
  // Keep the 4:3 picture whole whatever the window or screen size.
  SDL_RenderSetLogicalSize(s.renderer, kScreenWidth, kScreenHeight);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                kScreenHeight);
  return s.texture != nullptr;
}

void closeWindow() {
  SystemState& s = sys();
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s.texture = nullptr;
  s.renderer = nullptr;
  s.window = nullptr;
}

}  // namespace

void setFullScreen(bool fullScreen) {
  SystemState& s = sys();
  s.fullScreen = fullScreen;
  if (!s.window) return;
  // The running window switches in place; a window comes back at 640 x 480.
  SDL_SetWindowFullscreen(s.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_SetWindowResizable(s.window, fullScreen ? SDL_FALSE : SDL_TRUE);
  if (!fullScreen) SDL_SetWindowSize(s.window, kScreenWidth, kScreenHeight);
}

bool isFullScreen() { return sys().fullScreen; }

void setWindowTitle(const char* cp932Title) {
  SystemState& s = sys();
  internal::headlessState().windowTitle = cp932Title ? cp932Title : "";
  s.titleUtf8 = cp932ToUtf8(cp932Title ? cp932Title : "");
  if (s.window) SDL_SetWindowTitle(s.window, s.titleUtf8.c_str());
}

int init() {
  SystemState& s = sys();
  if (s.initialised) return 0;
  if (headlessOn()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    // A machine without a sound device still plays, silently.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) return -1;
  }
  if (!headlessOn() && !openWindow()) {
    closeWindow();
    SDL_Quit();
    return -1;
  }
  if (!internal::initGraphics() || !internal::initFont()) {
    internal::shutdownFont();
    internal::shutdownGraphics();
    closeWindow();
    SDL_Quit();
    return -1;
  }
  internal::initInput();
  internal::initSound();  // silent when there is no device
  s.initialised = true;
  return 0;
}

bool isInitialised() { return sys().initialised; }

void shutdown() {
  SystemState& s = sys();
  if (!s.initialised) return;
  internal::closeAllFiles();
  disableArchives();
  internal::shutdownSound();
  internal::shutdownInput();
  internal::shutdownFont();
  internal::shutdownGraphics();
  closeWindow();
  SDL_Quit();
  s.initialised = false;
}

void exitProgram(int code) {
  if (headlessOn()) throw headless::ProgramExit{code};
  std::exit(code);
}

int processMessages() {
  internal::HeadlessState& h = internal::headlessState();
  if (sys().initialised) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) h.windowClosed = true;
      internal::handleInputEvent(event);
    }
  }
  return h.windowClosed ? -1 : 0;
}

namespace internal {

void presentBackBuffer(const uint32_t* pixels) {
  HeadlessState& h = headlessState();
  if (h.enabled) {
    h.lastFrame.assign(pixels, pixels + kScreenWidth * kScreenHeight);
    h.framesPresented += 1;
    if (h.padScriptActive) {
      const size_t index = static_cast<size_t>(h.framesPresented);
      h.pad = index < h.padScript.size() ? h.padScript[index] : 0;
    }
    if (h.hook) h.hook(h.framesPresented);
    return;
  }
  SystemState& s = sys();
  if (!s.renderer) return;
  SDL_UpdateTexture(s.texture, nullptr, pixels, kScreenWidth * 4);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
  SDL_RenderPresent(s.renderer);
}

}  // namespace internal

// ---------------------------------------------------------------------------
// Clock

namespace {
using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point& processStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}
}  // namespace

bool virtualClockOn();

int nowMillis() {
  if (virtualClockOn()) return static_cast<int>(internal::headlessState().elapsedMs & 0x7FFFFFFF);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - processStart());
  return static_cast<int>(static_cast<uint64_t>(elapsed.count()) & 0x7FFFFFFFu);
}

void sleepMillis(int ms) {
  if (ms <= 0) return;
  internal::HeadlessState& h = internal::headlessState();
  if (h.enabled && h.options.virtualClock) {
    h.elapsedMs += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool virtualClockOn() {
  const internal::HeadlessState& h = internal::headlessState();
  return h.enabled && h.options.virtualClock;
}

void waitUntilMicros(int64_t target) {
  if (virtualClockOn()) {
    const int64_t left = target - preciseMicros();
    if (left > 0) sleepMillis(static_cast<int>((left + 999) / 1000));
    return;
  }
  // Sleep until half a millisecond is left (a sleep may overshoot a little),
  // then spin on the clock for the rest.
  for (;;) {
    const int64_t left = target - preciseMicros();
    if (left <= 0) return;
    if (left > 700) {
      std::this_thread::sleep_for(std::chrono::microseconds(left - 500));
    } else {
      std::this_thread::yield();
    }
  }
}

int64_t preciseMicros() {
  if (virtualClockOn()) return internal::headlessState().elapsedMs * 1000;
  return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - processStart()).count();
}

int64_t processCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

DateTime localDateTime() {
  std::tm local{};
  if (virtualClockOn()) {
    const internal::HeadlessState& h = internal::headlessState();
    const DateTime& d = h.options.startDate;
    std::tm start{};
    start.tm_year = d.year - 1900;
    start.tm_mon = d.month - 1;
    start.tm_mday = d.day;
    start.tm_hour = d.hour;
    start.tm_min = d.minute;
    start.tm_sec = d.second;
    const std::time_t at = timegm(&start) + static_cast<std::time_t>(h.elapsedMs / 1000);
    gmtime_r(&at, &local);
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
  }
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// ---------------------------------------------------------------------------
// Message boxes

int messageBox(const char* cp932Text, const char* cp932Caption, MessageBoxKind kind) {
  internal::HeadlessState& h = internal::headlessState();
  if (h.enabled) {
    h.messageBoxes.push_back(
        headless::MessageBoxRecord{cp932Text ? cp932Text : "", cp932Caption ? cp932Caption : "", kind});
    return kind == kMessageOkError ? kAnswerOk : h.messageBoxAnswer;
  }
  const std::string text = cp932ToUtf8(cp932Text ? cp932Text : "");
  const std::string caption = cp932ToUtf8(cp932Caption ? cp932Caption : "");
  const int answer = internal::showMessageWindow(text, caption, kind);
  if (answer != kAnswerNone) return answer;
  // Without our font, SDL's own box still asks (Japanese may not show there).
  SDL_MessageBoxButtonData yesNo[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerYes, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerNo, "No"},
  };
  SDL_MessageBoxButtonData ok[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    kAnswerOk, "OK"}};
  SDL_MessageBoxData data{};
  data.flags = kind == kMessageOkError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  data.window = sys().window;
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = kind == kMessageOkError ? 1 : 2;
  data.buttons = kind == kMessageOkError ? ok : yesNo;
  int pressed = kAnswerNone;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    // No way to ask (no display server, for example): say so on the console.
    SDL_Log("%s: %s", caption.c_str(), text.c_str());
    return kAnswerNone;
  }
  return pressed;
}

void logMessage(const char* text) { SDL_Log("%s", text ? text : ""); }

}  // namespace platform
