// A resource source that serves every game resource but the saves from the
// generated game folder, so a test folder starts with empty saves.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/harness.h"

namespace testsupport {

class GeneratedGameSource : public platform::ResourceSource {
public:
  GeneratedGameSource() { platform::addResourceSource(this); }
  ~GeneratedGameSource() override { platform::removeResourceSource(this); }
  GeneratedGameSource(const GeneratedGameSource&) = delete;
  GeneratedGameSource& operator=(const GeneratedGameSource&) = delete;
  int read(const char* gamePath, std::vector<uint8_t>& out) override {
    std::string host = gamePath;
    for (char& c : host) {
      if (c == '\\') c = '/';
    }
    if (host.rfind("save/", 0) == 0) return 0;
    std::ifstream in(generatedGameDir() + "/" + host, std::ios::binary);
    if (!in) return 0;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return 1;
  }
};

}  // namespace testsupport
