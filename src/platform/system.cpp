// Lifecycle, window, event pump, vertical sync and message boxes.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform_internal.h"
#include "platform/window_probe.h"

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

// The whole of the window's display (the first display before there is a window).
SDL_Rect displayBounds(SDL_Window* window) {
  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (display >= 0) SDL_GetDisplayBounds(display, &bounds);
  return bounds;
}

// Full screen is asked of the window manager, which may not act on it (there
// may be none at all): the window first covers the display by itself, a
// borderless window of the display's size at its corner, so it has the
// screen's size whether or not the request is honoured.
void coverDisplay(SDL_Window* window) {
  const SDL_Rect b = displayBounds(window);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowResizable(window, SDL_FALSE);
  SDL_SetWindowSize(window, b.w, b.h);
  SDL_SetWindowPosition(window, b.x, b.y);
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Back to a bordered, resizable 640 x 480 window in the middle of the display.
void leaveFullScreen(SDL_Window* window) {
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowResizable(window, SDL_TRUE);
  SDL_SetWindowSize(window, kScreenWidth, kScreenHeight);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool openWindow() {
  SystemState& s = sys();
  // Full screen begins as a window covering the display (see coverDisplay).
  const SDL_Rect cover = displayBounds(nullptr);
  const int x = s.fullScreen ? cover.x : SDL_WINDOWPOS_CENTERED;
  const int y = s.fullScreen ? cover.y : SDL_WINDOWPOS_CENTERED;
  const int w = s.fullScreen ? cover.w : kScreenWidth;
  const int h = s.fullScreen ? cover.h : kScreenHeight;
  const Uint32 flags = SDL_WINDOW_SHOWN | (s.fullScreen ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE);
  // Made ready for OpenGL from the start: otherwise SDL destroys the window and
  // makes a new one when the accelerated renderer starts, and under load the
  // window could go missing in between. Without OpenGL, a plain window.
  s.window = SDL_CreateWindow(s.titleUtf8.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL);
  if (!s.window) s.window = SDL_CreateWindow(s.titleUtf8.c_str(), x, y, w, h, flags);
  if (!s.window) return false;
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) return false;
  if (s.fullScreen) coverDisplay(s.window);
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
  if (fullScreen) {
    coverDisplay(s.window);
  } else {
    leaveFullScreen(s.window);
  }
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
  internal::watchQuitSignals();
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
  if (sys().initialised) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) internal::requestQuit();
      internal::handleInputEvent(event);
    }
  }
  return quitRequested() ? -1 : 0;
}

namespace internal {

namespace {
struct WindowProbe {
  std::function<void(int)> presented;
  int frames = 0;
  int answer = kAnswerNone;
};
WindowProbe& probe() {
  static WindowProbe p;
  return p;
}
}  // namespace

int questionAnswer() { return probe().answer; }

void setPresentHook(std::function<void(int frame)> hook) {
  probe().presented = std::move(hook);
  probe().frames = 0;
}

void answerQuestionsWith(int answer) { probe().answer = answer; }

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
  if (probe().presented) probe().presented(++probe().frames);
}

}  // namespace internal

bool setVsync(bool on) {
  SDL_Renderer* renderer = sys().renderer;
  if (!renderer || headlessOn()) return false;
  if (SDL_RenderSetVSync(renderer, on ? 1 : 0) != 0) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int displayRefreshHz() {
  SDL_Window* window = sys().window;
  if (!window || headlessOn()) return 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// ---------------------------------------------------------------------------
// Message boxes

int messageBox(const char* cp932Text, const char* cp932Caption, MessageBoxKind kind) {
  internal::watchQuitSignals();
  internal::HeadlessState& h = internal::headlessState();
  if (h.enabled) {
    h.messageBoxes.push_back(
        headless::MessageBoxRecord{cp932Text ? cp932Text : "", cp932Caption ? cp932Caption : "", kind});
    if (kind == kMessageOkError) return kAnswerOk;
    // A signal that arrived while the question was open, or the test closing it.
    if (quitRequested() || h.messageBoxAnswer == kAnswerClosed) {
      internal::requestQuit();
      return kAnswerClosed;
    }
    return h.messageBoxAnswer;
  }
  if (kind != kMessageOkError && quitRequested()) return kAnswerClosed;
  if (kind == kMessageYesNoQuestion && internal::questionAnswer() != kAnswerNone) return internal::questionAnswer();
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

void printText(const std::string& text, bool toStandardError) {
  std::FILE* stream = toStandardError ? stderr : stdout;
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}

}  // namespace platform
