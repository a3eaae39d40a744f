#pragma once
// What one client may cost the server. Every value is a command-line flag of velmora-rankd.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace rankd {

struct HttpLimits {
  size_t headerBytes = 8192;        // request line and headers together (414 / 431 and close past it)
  size_t headerCount = 100;         // header lines (431 past it)
  unsigned connections = 256;       // open connections in all (more wait in the listen queue)
  unsigned perAddress = 16;         // open connections from one address (more are closed at once)
  std::chrono::seconds request{10}; // a request must be in whole this long after the connection
                                    // opened or the previous answer went out
  std::chrono::seconds idle{10};    // a connection with no traffic this long is closed
  std::chrono::seconds send{10};    // an answer the client has not taken by then is dropped
  // Peers whose X-Forwarded-For names the client (its last entry); exempt from `perAddress`.
  std::vector<std::string> trustedProxies;
};

}  // namespace rankd
