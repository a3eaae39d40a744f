// Plain HTTP(S) requests for the online ranking, the only network access of
// the game. Blocking: the caller's frame stays on screen while a request runs,
// and every request is bounded by its time-outs, so a silent server costs at
// most `totalTimeoutMs`.
//
// Requests go straight to the server (no proxy, whatever the environment
// says) and follow at most three redirects, to http or https only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct HttpRequest {
  std::string url;
  std::string agent;         // the User-Agent header
  size_t maxBodyBytes = 0;   // answer bytes kept; the rest is not read (0: none)
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
};

struct HttpResponse {
  bool reached = false;  // an HTTP answer arrived (any status)
  long status = 0;       // the HTTP status code, 0 when not reached
  std::string body;      // at most maxBodyBytes bytes of it
  std::string error;     // why the request failed, for the log

  bool ok() const { return reached && status >= 200 && status < 300; }
};

constexpr int kHttpMaxRedirects = 3;

// One GET, always from the network (no cache).
HttpResponse httpGet(const HttpRequest& request);
// One POST of `body` with the given Content-Type.
HttpResponse httpPost(const HttpRequest& request, const std::vector<uint8_t>& body, const std::string& contentType);

}  // namespace platform
