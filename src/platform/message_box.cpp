// Message boxes drawn by the game itself.
//
// SDL's own message box draws with the X server's core fonts, which cannot show
// Japanese on most desktops. This one renders with the platform font instead:
// a small window with an icon, the wrapped text and its buttons, answered with
// the mouse or the keyboard (Return / Y for yes, Escape / N for no, arrows and
// Tab to move between buttons).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform_internal.h"

namespace platform::internal {

namespace {

struct Button {
  const char* label;
  int answer;
  SDL_Rect rect;
};

void fill(SDL_Surface* s, SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue) {
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, red, green, blue));
}

void blitText(SDL_Surface* target, TTF_Font* font, const char* utf8, SDL_Color colour, int x, int y, int wrap,
              bool centreIn = false, SDL_Rect box = {}) {
  SDL_Surface* text = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, utf8, colour, static_cast<Uint32>(wrap))
                               : TTF_RenderUTF8_Blended(font, utf8, colour);
  if (!text) return;
  SDL_Rect at{x, y, text->w, text->h};
  if (centreIn) {
    at.x = box.x + (box.w - text->w) / 2;
    at.y = box.y + (box.h - text->h) / 2;
  }
  SDL_BlitSurface(text, nullptr, target, &at);
  SDL_FreeSurface(text);
}

void drawIcon(SDL_Surface* s, TTF_Font* font, MessageBoxKind kind) {
  const bool error = kind == kMessageOkError;
  const int cx = 40, cy = 44, r = 18;
  for (int y = -r; y <= r; ++y) {
    for (int x = -r; x <= r; ++x) {
      if (x * x + y * y <= r * r) {
        SDL_Rect dot{cx + x, cy + y, 1, 1};
        if (error) {
          fill(s, dot, 200, 40, 48);
        } else {
          fill(s, dot, 40, 96, 200);
        }
      }
    }
  }
  blitText(s, font, error ? "!" : "?", SDL_Color{255, 255, 255, 255}, 0, 0, 0, true, SDL_Rect{cx - r, cy - r, 2 * r, 2 * r});
}

}  // namespace

int showMessageWindow(const std::string& utf8Text, const std::string& utf8Caption, MessageBoxKind kind) {
  const std::string fontFile = platformFontFile();
  if (fontFile.empty()) return kAnswerNone;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kAnswerNone;
  if (TTF_Init() != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return kAnswerNone;
  }
  int answer = kAnswerNone;
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 16);
  SDL_Window* window = nullptr;
  if (font) {
    int textW = 0, textH = 0;
    TTF_SizeUTF8(font, utf8Text.c_str(), &textW, &textH);
    const int wrap = 440;
    const int width = std::clamp(textW + 100, 320, wrap + 100);
    const int lines = std::max(1, (textW + wrap - 1) / wrap);
    const int height = std::max(130, 60 + lines * TTF_FontLineSkip(font) + 60);
    window = SDL_CreateWindow(utf8Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
  }
  if (window) {
    std::vector<Button> buttons;
    if (kind == kMessageOkError) {
      buttons.push_back({"OK", kAnswerOk, {}});
    } else {
      buttons.push_back({"はい (Y)", kAnswerYes, {}});
      buttons.push_back({"いいえ (N)", kAnswerNo, {}});
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    for (size_t i = 0; i < buttons.size(); ++i) {
      const int fromRight = static_cast<int>(buttons.size() - i);
      buttons[i].rect = SDL_Rect{width - fromRight * 116, height - 46, 104, 30};
    }
    int focus = 0;
    bool done = false;
    SDL_Scancode answerKey = SDL_SCANCODE_UNKNOWN;
    SDL_RaiseWindow(window);
    while (!done) {
      if (SDL_Surface* s = SDL_GetWindowSurface(window)) {
        fill(s, SDL_Rect{0, 0, width, height}, 240, 240, 244);
        fill(s, SDL_Rect{0, height - 62, width, 62}, 222, 224, 230);
        drawIcon(s, font, kind);
        blitText(s, font, utf8Text.c_str(), SDL_Color{20, 22, 30, 255}, 76, 34, 440);
        for (size_t i = 0; i < buttons.size(); ++i) {
          const Button& b = buttons[i];
          const bool focused = static_cast<int>(i) == focus;
          fill(s, b.rect, focused ? 40 : 140, focused ? 96 : 144, focused ? 200 : 156);
          SDL_Rect inner{b.rect.x + 2, b.rect.y + 2, b.rect.w - 4, b.rect.h - 4};
          fill(s, inner, 250, 250, 252);
          blitText(s, font, b.label, SDL_Color{20, 22, 30, 255}, 0, 0, 0, true, b.rect);
        }
        SDL_UpdateWindowSurface(window);
      }
      // Wake up now and then: a signal only raises a flag.
      SDL_Event e;
      const bool got = SDL_WaitEventTimeout(&e, 50) != 0;
      if (quitRequested()) {
        answer = kind == kMessageOkError ? kAnswerOk : kAnswerClosed;
        done = true;
        continue;
      }
      if (!got) continue;
      const int buttonCount = static_cast<int>(buttons.size());
      if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
        // Closing the question asks for no mode: it ends the program.
        if (kind != kMessageOkError) requestQuit();
        answer = kind == kMessageOkError ? kAnswerOk : kAnswerClosed;
        done = true;
      } else if (e.type == SDL_KEYDOWN) {
        answerKey = e.key.keysym.scancode;
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_SPACE:
            answer = buttons[static_cast<size_t>(focus)].answer;
            done = true;
            break;
          case SDLK_ESCAPE:
          case SDLK_n:
            answer = kind == kMessageOkError ? kAnswerOk : kAnswerNo;
            done = true;
            break;
          case SDLK_y:
            answer = kind == kMessageOkError ? kAnswerOk : kAnswerYes;
            done = true;
            break;
          case SDLK_LEFT:
          case SDLK_RIGHT:
          case SDLK_TAB:
            focus = (focus + 1) % buttonCount;
            break;
          default:
            answerKey = SDL_SCANCODE_UNKNOWN;
            break;
        }
      } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
        const SDL_Point p{e.button.x, e.button.y};
        for (const Button& b : buttons) {
          if (SDL_PointInRect(&p, &b.rect)) {
            answer = b.answer;
            done = true;
          }
        }
      }
    }
    // An answer given with a key is taken on its press; let the box see the
    // release too, so no half-pressed key is left over for the game window.
    const Uint32 answeredAt = SDL_GetTicks();
    while (answerKey != SDL_SCANCODE_UNKNOWN && SDL_GetKeyboardState(nullptr)[answerKey] && !quitRequested() &&
           SDL_GetTicks() - answeredAt < 1000) {
      SDL_Event e;
      SDL_WaitEventTimeout(&e, 20);
    }
    SDL_DestroyWindow(window);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  // Before start-up the video stays up for the game window that follows: with
  // the display connection closed and a new one opened at once, the game
  // window went missing under load (the process ran on with no window at all).
  // One connection for both windows leaves no teardown to race with.
  if (isInitialised()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return answer;
}

}  // namespace platform::internal
