/*
 * Parses the command line, then either prints its text and exits with its code, or finds the data
 * and save folders (command-line folders override the search), points the platform at them and
 * runs the game; a folder problem exits with 2, a warning is only logged.
 */
#include "core/command_line.h"
#include "app/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  const core::CommandLine line = core::parseCommandLine(argc, argv);
  if (!line.run) {
    platform::printText(line.text, line.exitCode != 0);
    return line.exitCode;
  }
  platform::FolderSearch search = platform::folderSearchForThisProgram();
  search.dataOverride = line.dataFolder;
  search.savesOverride = line.saveFolder;
  const platform::GameFolders folders = platform::findGameFolders(search);
  if (!folders.problem.empty()) {
    platform::printText("velmora4: " + folders.problem + "\n", true);
    return 2;
  }
  if (!folders.warning.empty()) platform::logMessage(folders.warning.c_str());
  platform::setGameRoot(folders.data);
  if (folders.saves != folders.data + "save") platform::setSaveFolder(folders.saves);
  return app::runGame(line.screen);
}
