// Keyboard and game controller, merged into the pad bit set; single keys by
// their classic PC scan codes.
#include <SDL.h>

#include <array>

#include "platform/platform_internal.h"

namespace platform {

namespace {

// Input state shared by every function in this file; `controller` and `controllerId` are either
// both set or nullptr and -1.
struct InputState {
  SDL_GameController* controller = nullptr;
  // Instance id of the open controller, matched against removal events; -1 while none is open.
  SDL_JoystickID controllerId = -1;
  // Indexed by SDL scancode, holds the classic key code, or 0 for an unmapped scancode.
  std::array<int, SDL_NUM_SCANCODES> scanToKey{};
};

// Created on first use, so every caller sees the same state without a global constructor.
InputState& input() {
  static InputState state;
  return state;
}

// Several scancodes may share one key code (Return and keypad Enter both give kKeyReturn), so the
// table only maps SDL to classic and is never inverted.
void buildScanTable(std::array<int, SDL_NUM_SCANCODES>& table) {
  table.fill(0);
  const struct {
    SDL_Scancode sdl;
    int key;
  } pairs[] = {
      {SDL_SCANCODE_ESCAPE, kKeyEscape}, {SDL_SCANCODE_1, kKey1}, {SDL_SCANCODE_2, kKey2}, {SDL_SCANCODE_3, kKey3},
      {SDL_SCANCODE_4, kKey4}, {SDL_SCANCODE_5, kKey5}, {SDL_SCANCODE_6, kKey6}, {SDL_SCANCODE_7, kKey7},
      {SDL_SCANCODE_8, kKey8}, {SDL_SCANCODE_9, kKey9}, {SDL_SCANCODE_0, kKey0}, {SDL_SCANCODE_BACKSPACE, kKeyBack},
      {SDL_SCANCODE_TAB, kKeyTab}, {SDL_SCANCODE_Q, kKeyQ}, {SDL_SCANCODE_W, kKeyW}, {SDL_SCANCODE_E, kKeyE},
      {SDL_SCANCODE_R, kKeyR}, {SDL_SCANCODE_T, kKeyT}, {SDL_SCANCODE_Y, kKeyY}, {SDL_SCANCODE_U, kKeyU},
      {SDL_SCANCODE_I, kKeyI}, {SDL_SCANCODE_O, kKeyO}, {SDL_SCANCODE_P, kKeyP}, {SDL_SCANCODE_RETURN, kKeyReturn},
      {SDL_SCANCODE_KP_ENTER, kKeyReturn}, {SDL_SCANCODE_LCTRL, kKeyLControl}, {SDL_SCANCODE_A, kKeyA},
      {SDL_SCANCODE_S, kKeyS}, {SDL_SCANCODE_D, kKeyD}, {SDL_SCANCODE_F, kKeyF}, {SDL_SCANCODE_G, kKeyG},
      {SDL_SCANCODE_H, kKeyH}, {SDL_SCANCODE_J, kKeyJ}, {SDL_SCANCODE_K, kKeyK}, {SDL_SCANCODE_L, kKeyL},
      {SDL_SCANCODE_LSHIFT, kKeyLShift}, {SDL_SCANCODE_Z, kKeyZ}, {SDL_SCANCODE_X, kKeyX}, {SDL_SCANCODE_C, kKeyC},
      {SDL_SCANCODE_V, kKeyV}, {SDL_SCANCODE_B, kKeyB}, {SDL_SCANCODE_N, kKeyN}, {SDL_SCANCODE_M, kKeyM},
      {SDL_SCANCODE_RSHIFT, kKeyRShift}, {SDL_SCANCODE_SPACE, kKeySpace}, {SDL_SCANCODE_F1, kKeyF1},
      {SDL_SCANCODE_F2, kKeyF2}, {SDL_SCANCODE_F3, kKeyF3}, {SDL_SCANCODE_F4, kKeyF4}, {SDL_SCANCODE_F5, kKeyF5},
      {SDL_SCANCODE_F6, kKeyF6}, {SDL_SCANCODE_F7, kKeyF7}, {SDL_SCANCODE_F8, kKeyF8}, {SDL_SCANCODE_F9, kKeyF9},
      {SDL_SCANCODE_F10, kKeyF10}, {SDL_SCANCODE_KP_7, kKeyNumpad7}, {SDL_SCANCODE_KP_8, kKeyNumpad8},
      {SDL_SCANCODE_KP_9, kKeyNumpad9}, {SDL_SCANCODE_KP_4, kKeyNumpad4}, {SDL_SCANCODE_KP_5, kKeyNumpad5},
      {SDL_SCANCODE_KP_6, kKeyNumpad6}, {SDL_SCANCODE_KP_1, kKeyNumpad1}, {SDL_SCANCODE_KP_2, kKeyNumpad2},
      {SDL_SCANCODE_KP_3, kKeyNumpad3}, {SDL_SCANCODE_KP_0, kKeyNumpad0}, {SDL_SCANCODE_UP, kKeyUp},
      {SDL_SCANCODE_LEFT, kKeyLeft}, {SDL_SCANCODE_RIGHT, kKeyRight}, {SDL_SCANCODE_DOWN, kKeyDown},
  };
  for (const auto& p : pairs) table[static_cast<size_t>(p.sdl)] = p.key;
}

// Keeps the controller already open, so a second one plugged in never replaces it; a controller
// that fails to open is skipped for the next index.
void openFirstController() {
  InputState& in = input();
  if (in.controller) return;
  // Headless runs are scripted: only the tests' virtual controllers count there.
  const bool headless = internal::headlessState().enabled;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i) || (headless && !SDL_JoystickIsVirtual(i))) continue;
    in.controller = SDL_GameControllerOpen(i);
    if (in.controller) {
      in.controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(in.controller));
      return;
    }
  }
}

void closeController() {
  InputState& in = input();
  if (in.controller) SDL_GameControllerClose(in.controller);
  // Resetting the id stops a later removal event from matching a closed controller.
  in.controller = nullptr;
  in.controllerId = -1;
}

// Guards scancodes past the array SDL reported, which would otherwise be read out of bounds.
bool sdlKeyDown(const Uint8* keys, int keyCount, SDL_Scancode code) { return code < keyCount && keys[code]; }

int keyboardBits() {
  int count = 0;
  const Uint8* k = SDL_GetKeyboardState(&count);
  if (!k) return 0;
  auto down = [&](SDL_Scancode code) { return sdlKeyDown(k, count, code); };
  int bits = 0;
  // Arrows and the numpad's 2, 4, 6 and 8 give the same directions.
  if (down(SDL_SCANCODE_DOWN) || down(SDL_SCANCODE_KP_2)) bits |= kPadDown;
  if (down(SDL_SCANCODE_LEFT) || down(SDL_SCANCODE_KP_4)) bits |= kPadLeft;
  if (down(SDL_SCANCODE_RIGHT) || down(SDL_SCANCODE_KP_6)) bits |= kPadRight;
  if (down(SDL_SCANCODE_UP) || down(SDL_SCANCODE_KP_8)) bits |= kPadUp;
  const SDL_Scancode buttons[] = {SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_A,
                                  SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_Q, SDL_SCANCODE_W};
  // Button i sets kPadButton1 shifted by i: A is index 3, so 0x10 << 3 = 0x80 = kPadButton4.
  for (int i = 0; i < 8; ++i) {
    if (down(buttons[i])) bits |= kPadButton1 << i;
  }
  if (down(SDL_SCANCODE_ESCAPE)) bits |= kPadEscape;
  if (down(SDL_SCANCODE_SPACE)) bits |= kPadSpace;
  return bits;
}

int controllerBits() {
  SDL_GameController* c = input().controller;
  if (!c) return 0;
  // Stick axes span -32768..32767; a deflection past 12000 either way counts like the matching
  // D-pad button.
  constexpr int kDeadZone = 12000;
  int bits = 0;
  const int lx = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  const int ly = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ly > kDeadZone) bits |= kPadDown;
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || lx < -kDeadZone) bits |= kPadLeft;
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || lx > kDeadZone) bits |= kPadRight;
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP) || ly < -kDeadZone) bits |= kPadUp;
  // Buttons 1 to 8: the four face buttons, the shoulders, back and start.
  const SDL_GameControllerButton buttons[] = {
      SDL_CONTROLLER_BUTTON_A,    SDL_CONTROLLER_BUTTON_B,    SDL_CONTROLLER_BUTTON_X,
      SDL_CONTROLLER_BUTTON_Y,    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START,
  };
  for (int i = 0; i < 8; ++i) {
    if (SDL_GameControllerGetButton(c, buttons[i])) bits |= kPadButton1 << i;
  }
  return bits;
}

}  // namespace

// Headless mode replaces the keyboard with the scripted pad but still merges the controller, which
// there can only be a virtual one.
int padState() {
  const internal::HeadlessState& h = internal::headlessState();
  // Before init() there is no SDL keyboard or controller to ask, only the scripted pad.
  if (!isInitialised()) return h.enabled ? h.pad : 0;
  return (h.enabled ? h.pad : keyboardBits()) | controllerBits();
}

bool keyDown(int scanCode) {
  // Code 0 is rejected because it marks unmapped scancodes in the table and would match any such
  // key held down.
  if (scanCode <= 0 || scanCode >= kKeyCount) return false;
  const internal::HeadlessState& h = internal::headlessState();
  // Headless keys are answered before the initialisation check, so scripts work before init().
  if (h.enabled) return h.keys[scanCode];
  if (!isInitialised()) return false;
  int count = 0;
  const Uint8* k = SDL_GetKeyboardState(&count);
  if (!k) return false;
  const auto& table = input().scanToKey;
  // Walks every pressed scancode, since a key code may come from more than one scancode; the loop
  // stops at both SDL's count and the table size.
  for (int code = 0; code < count && code < SDL_NUM_SCANCODES; ++code) {
    if (k[code] && table[static_cast<size_t>(code)] == scanCode) return true;
  }
  return false;
}

namespace internal {

void initInput() {
  buildScanTable(input().scanToKey);
  openFirstController();
}

void shutdownInput() {
  closeController();
  unplugVirtualControllers();
}

// Removal of a controller other than the open one is ignored.
void handleInputEvent(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    openFirstController();
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && event.cdevice.which == input().controllerId) {
    closeController();
    // Falls back to any other game controller still plugged in.
    openFirstController();
  }
}

}  // namespace internal

}  // namespace platform
