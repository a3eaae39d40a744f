/*
 * Builds the .bad name of a record file, renames the file to it and logs either outcome; the
 * returned flag tells the caller whether the file is still in place.
 */
#include "records/bad_file.h"

#include "platform/platform.h"

namespace records {

std::string badFilePath(const std::string& gamePath) { return gamePath + ".bad"; }

bool setAsideAsBad(const std::string& gamePath) {
  const std::string bad = badFilePath(gamePath);
  const bool kept = platform::renameFile(gamePath.c_str(), bad.c_str());
  platform::logMessage((kept ? gamePath + " was damaged or unreadable; it was kept as " + bad + "."
                             : gamePath + " is damaged or unreadable and could not be set aside; it was left alone.")
                           .c_str());
  return kept;
}

}  // namespace records
