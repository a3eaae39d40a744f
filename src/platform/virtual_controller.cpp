// Virtual game controllers for headless tests: SDL's own virtual joystick, so
// the whole path from the device through SDL's controller mapping to the pad
// bits is the one a real controller takes.
#include <SDL.h>

#include <map>

#include "platform/platform_internal.h"

namespace platform::headless {

// Our numbers are SDL's, so they pass straight through.
constexpr bool sameAs(int ours, int sdl) { return ours == sdl; }
static_assert(sameAs(kButtonA, SDL_CONTROLLER_BUTTON_A) && sameAs(kButtonStart, SDL_CONTROLLER_BUTTON_START) &&
              sameAs(kButtonLeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) &&
              sameAs(kButtonDpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
static_assert(sameAs(kAxisLeftX, SDL_CONTROLLER_AXIS_LEFTX) && sameAs(kAxisLeftY, SDL_CONTROLLER_AXIS_LEFTY));

namespace {

// Our ids to the joysticks we hold open to drive them (SDL sets virtual
// values only on an open joystick).
std::map<int, SDL_Joystick*>& controllers() {
  static std::map<int, SDL_Joystick*> open;
  return open;
}

int deviceIndexOf(SDL_JoystickID instance) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
  }
  return -1;
}

}  // namespace

int plugController() {
  if (!isInitialised()) return -1;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Velmora test controller";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) return -1;
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  if (!joystick) {
    SDL_JoystickDetachVirtual(device);
    return -1;
  }
  const int id = SDL_JoystickInstanceID(joystick);
  controllers()[id] = joystick;
  return id;
}

void unplugController(int controller) {
  auto it = controllers().find(controller);
  if (it == controllers().end()) return;
  SDL_JoystickClose(it->second);
  controllers().erase(it);
  const int device = deviceIndexOf(controller);
  if (device >= 0) SDL_JoystickDetachVirtual(device);
}

void setControllerButton(int controller, ControllerButton button, bool down) {
  auto it = controllers().find(controller);
  if (it != controllers().end()) SDL_JoystickSetVirtualButton(it->second, button, down ? 1 : 0);
}

void setControllerAxis(int controller, ControllerAxis axis, int value) {
  auto it = controllers().find(controller);
  if (it != controllers().end()) SDL_JoystickSetVirtualAxis(it->second, axis, static_cast<Sint16>(value));
}

}  // namespace platform::headless

namespace platform::internal {

void unplugVirtualControllers() {
  while (!headless::controllers().empty()) headless::unplugController(headless::controllers().begin()->first);
}

}  // namespace platform::internal
