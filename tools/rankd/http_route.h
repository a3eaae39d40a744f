#pragma once
// What the HTTP layer hands a route and what it gets back. A route names a file under the server's
// prefix (or, ending in '/', every file in that folder), the methods it answers and the exact body
// size it takes (0: no body allowed). Handlers run on the server's polling threads: they must finish
// in bounded time (the database's time-outs bound theirs); longer work belongs on a queue of its own.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rankd {

struct HttpRequest {
  std::string_view method;  // "GET", "HEAD" or "POST"
  std::string_view file;    // the path after the prefix, undecoded ("" for the prefix itself)
  std::string_view query;   // everything after the first '?', undecoded
  std::string_view body;    // exactly the route's bodyBytes, or empty
  std::string_view client;  // the client's address (X-Forwarded-For's last entry behind a trusted proxy)
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type and Cache-Control
};

struct HttpRoute {
  std::string file;                  // "name.log" exact, or "folder/" for every file within
  std::vector<std::string> methods;  // HEAD is answered like GET without the body
  size_t bodyBytes = 0;              // a POST's exact body size; 0: any body is refused
  std::function<HttpReply(const HttpRequest&)> handle;

  bool matches(std::string_view requested) const {
    if (!file.empty() && file.back() == '/') return requested.size() > file.size() && requested.starts_with(file);
    return requested == file;
  }
};

}  // namespace rankd
