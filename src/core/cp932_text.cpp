#include "core/cp932_text.h"

#include <string>
#include <unordered_map>

#include "platform/platform.h"

namespace core {

const char* cp932(const char* utf8Literal) {
  // Node-based, so a converted string never moves once stored.
  static std::unordered_map<std::string, std::string> converted;
  auto it = converted.find(utf8Literal);
  if (it == converted.end()) it = converted.emplace(utf8Literal, platform::utf8ToCp932(utf8Literal)).first;
  return it->second.c_str();
}

}  // namespace core
