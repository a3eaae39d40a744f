// A record file that is damaged or cannot be read is never simply replaced:
// it is first renamed to "<file>.bad" beside it, so no player's records
// vanish without a trace (an older .bad of the same file is replaced).
#pragma once

#include <string>

namespace records {

// "<gamePath>.bad".
std::string badFilePath(const std::string& gamePath);
// Renames the file to its .bad name and logs it. False when it could not be
// renamed: the caller then leaves the file where it is.
bool setAsideAsBad(const std::string& gamePath);

}  // namespace records
