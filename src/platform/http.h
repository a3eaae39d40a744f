// Plain HTTP(S) GET for the online ranking, the only network access of the
// game. Blocking: the caller's frame stays on screen while a request runs,
// and every request is bounded by its time-outs, so a silent server costs at
// most `totalTimeoutMs`.
//
// Tests replace the transport with setHttpTransport to script answers
// without a server.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

struct HttpRequest {
  std::string url;
  std::string agent;         // the User-Agent header
  size_t maxBodyBytes = 0;   // body bytes kept; the rest is not read (0: none)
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

// One GET, always from the network (no cache), following no redirects.
HttpResponse httpGet(const HttpRequest& request);

// Replaces the transport (nullptr restores libcurl).
using HttpTransport = std::function<HttpResponse(const HttpRequest&)>;
void setHttpTransport(HttpTransport transport);

}  // namespace platform
