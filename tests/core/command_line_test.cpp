// The game's command line.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::CommandLine;
using core::ScreenChoice;

// The program name is prepended as argv[0] so that each test lists only options. The vector's own
// storage is passed as argv.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "velmora4");
  return core::parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, RunsWithTheChosenScreenAndFolders) {
  CommandLine line = parse({});
  EXPECT_TRUE(line.run);
  EXPECT_EQ(line.screen, ScreenChoice::Ask);

  // A value is accepted both as a separate argument ("--data DIR") and joined with '='
  // ("--saves=DIR").
  line = parse({"--window", "--data", "/opt/v4", "--saves=/tmp/s"});
  EXPECT_TRUE(line.run);
  EXPECT_EQ(line.screen, ScreenChoice::Window);
  EXPECT_EQ(line.dataFolder, "/opt/v4");
  EXPECT_EQ(line.saveFolder, "/tmp/s");
  EXPECT_EQ(parse({"--window", "--fullscreen"}).screen, ScreenChoice::FullScreen) << "the last one counts";
}

TEST(CommandLineTest, HelpAndVersionPrintAndEndWell) {
  // Help and version stop the run with exit code 0 even after a valid option, and their text ends
  // with a newline.
  for (const char* option : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(option);
    const CommandLine line = parse({"--window", option});
    EXPECT_FALSE(line.run);
    EXPECT_EQ(line.exitCode, 0);
    EXPECT_EQ(line.text.back(), '\n');
  }
  const std::string version = parse({"--version"}).text;
  EXPECT_EQ(version.rfind("velmora4 1.", 0), 0u) << version;
  EXPECT_NE(parse({"--help"}).text.find("--saves DIR"), std::string::npos);
}

TEST(CommandLineTest, AMistakeIsOneLineAndExitCodeTwo) {
  // The cases are an unknown long option, an unknown short one, a bare word, an option missing its
  // value (at the end or empty after '='), and a value given to a flag that takes none.
  const std::vector<std::vector<const char*>> mistakes = {
      {"--bogus"}, {"-x"}, {"level1"}, {"--data"}, {"--saves"}, {"--data="}, {"--window=yes"}, {"--help=me"},
  };
  for (const auto& args : mistakes) {
    SCOPED_TRACE(args[0]);
    const CommandLine line = parse(args);
    EXPECT_FALSE(line.run);
    EXPECT_EQ(line.exitCode, 2);
    EXPECT_EQ(line.text.rfind("velmora4: ", 0), 0u) << line.text;
    // The first newline is the last character, so each mistake message is exactly one line.
    EXPECT_EQ(line.text.find('\n'), line.text.size() - 1) << line.text;
  }
  // The message names the argument that caused it.
  EXPECT_NE(parse({"--bogus"}).text.find("--bogus"), std::string::npos);
}

}  // namespace
