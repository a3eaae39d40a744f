// The game's command line: help and version, the start-up question answered in
// advance, and the folders for the data and the saves.
#pragma once

#include <string>

namespace core {

// How the game starts its screen: ask (the start-up question), or as if the
// question had been answered.
enum class ScreenChoice { Ask, FullScreen, Window };

struct CommandLine {
  // Run the game; or print `text` and end with `exitCode` (help and version
  // on standard output with 0; a bad option on standard error with 2).
  bool run = true;
  std::string text;
  int exitCode = 0;
  ScreenChoice screen = ScreenChoice::Ask;
  std::string dataFolder, saveFolder;  // empty: found as usual
};

CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace core
