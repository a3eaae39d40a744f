/*
 * Turns the program's arguments into one CommandLine. The result either runs the game with a
 * screen choice and optional folders, or carries text and an exit code to print and stop with.
 * Arguments are read left to right. Help, version and the first bad argument end parsing at once,
 * and later repeats of an option overwrite earlier ones.
 */
#include "core/command_line.h"

namespace core {

namespace {

constexpr const char* kUsage =
    "usage: velmora4 [--window | --fullscreen] [--data DIR] [--saves DIR]\n"
    "       velmora4 --help | --version\n"
    "A vertical-scrolling shoot-'em-up for one player.\n"
    "\n"
    "  --window        start in a 640 x 480 window, without the start-up question\n"
    "  --fullscreen    start full screen, without the start-up question\n"
    "  --data DIR      read the game's data from DIR\n"
    "  --saves DIR     keep settings, key configuration, replays, rankings and\n"
    "                  screenshots in DIR (made when missing)\n"
    "  --help          print this help and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "The data is found beside the binary, or else in the installed data folder.\n"
    "The saves go into the \"save\" folder beside the data when it may be written,\n"
    "else into $XDG_DATA_HOME/velmora4 (by default ~/.local/share/velmora4).\n";

// Every failure gives run false, exit code 2 and the message with the program name in front and a
// pointer to --help after it.
CommandLine failWith(const std::string& message) {
  CommandLine line;
  line.run = false;
  line.exitCode = 2;
  line.text = "velmora4: " + message + " (see velmora4 --help)\n";
  return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    std::string value;
    bool hasValue = false;
    // "--data=DIR" as well as "--data DIR".
    if (const size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
      hasValue = true;
    }
    const bool takesValue = option == "--data" || option == "--saves";
    // So "--window=1" is rejected rather than treated as --window.
    if (hasValue && !takesValue) return failWith("option " + option + " takes no value");
    if (takesValue && !hasValue) {
      if (i + 1 >= argc) return failWith("option " + option + " needs a folder");
      // The next argument is taken as the folder whatever it looks like, so "--data --window" sets
      // the data folder to "--window".
      value = argv[++i];
    }
    // Catches "--data=" and an empty following argument alike.
    if (takesValue && value.empty()) return failWith("option " + option + " needs a folder");

    if (option == "--help" || option == "-h") {
      // Returns at once, so arguments after --help are not checked, but an error earlier on the
      // line has already been returned.
      return CommandLine{false, kUsage, 0, ScreenChoice::Ask, {}, {}};
    } else if (option == "--version") {
      return CommandLine{false, std::string("velmora4 ") + VELMORA_VERSION + "\n", 0, ScreenChoice::Ask, {}, {}};
    } else if (option == "--window") {
      line.screen = ScreenChoice::Window;
    } else if (option == "--fullscreen") {
      line.screen = ScreenChoice::FullScreen;
    } else if (option == "--data") {
      line.dataFolder = value;
    } else if (option == "--saves") {
      line.saveFolder = value;
    } else {
      return failWith("unknown option " + option);
    }
  }
  // The last screen option wins: "--window --fullscreen" ends as FullScreen.
  return line;
}

}  // namespace core
