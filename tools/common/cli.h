// What every command-line tool here does with its arguments: --help (or -h)
// anywhere prints the usage to standard output and exits 0; an unknown option,
// a bad value or a missing file prints one line naming it on standard error
// and exits 2.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace cli {

// Prints `usage` and returns true when --help or -h is among the arguments.
inline bool printHelpIfAsked(int argc, char** argv, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return true;
    }
  }
  return false;
}

[[noreturn]] inline void fail(const char* tool, const std::string& message) {
  std::fprintf(stderr, "%s: %s (see %s --help)\n", tool, message.c_str(), tool);
  std::exit(2);
}

// A whole decimal number within [low, high], or fail naming the option.
inline int64_t number(const char* tool, const std::string& option, const std::string& text, int64_t low,
                      int64_t high) {
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || v < low || v > high) {
    fail(tool, option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                   ", not '" + text + "'");
  }
  return v;
}

// Fails naming `path` when nothing exists there.
inline void requireExisting(const char* tool, const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) fail(tool, "no such file or folder: " + path);
}

}  // namespace cli
