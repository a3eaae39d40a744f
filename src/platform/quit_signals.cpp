// Requests to end the program: SIGINT, SIGTERM and closed windows.
//
// The program ends the way Escape ends it, from the frame loop (exit code 0),
// never from inside a signal handler. So the handler only raises a flag, which
// processMessages() reports. Our own handlers are installed before anything of
// SDL starts (the start-up question opens its own short-lived video session,
// and between that session and init() SDL's handlers would not be there), and
// SDL is told to leave the two signals alone.
#include <SDL.h>

#include <csignal>

#include "platform/platform_internal.h"

namespace platform {

namespace {

volatile std::sig_atomic_t quitFlag = 0;
bool watching = false;

extern "C" void onQuitSignal(int) { quitFlag = 1; }

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

bool quitRequested() { return quitFlag != 0; }

namespace internal {

void watchQuitSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (watching) return;
  setHandler(SIGINT, onQuitSignal);
  setHandler(SIGTERM, onQuitSignal);
  watching = true;
}

void unwatchQuitSignals() {
  if (!watching) return;
  setHandler(SIGINT, SIG_DFL);
  setHandler(SIGTERM, SIG_DFL);
  watching = false;
}

void requestQuit() { quitFlag = 1; }

void clearQuitRequest() { quitFlag = 0; }

}  // namespace internal

}  // namespace platform
