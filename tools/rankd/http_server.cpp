/*
 * Serves the routes over libmicrohttpd on a listening socket opened beforehand. The library drives
 * HttpCallbacks: connection() creates a Link per socket and registers it with watch_,
 * requestLine() resets the Link's Request, request() feeds handle(), which admits or refuses the
 * request, collects the body and runs the route through queue(), and completed() logs the request
 * and restarts the watch's request deadline. run() starts the daemon and then loops on the calling
 * thread, expiring deadlines and checking the listener until stop() or a listener failure. It then
 * stops accepting, waits up to `drain` for requests in hand, and shuts everything down.
 */
#include "http_server.h"

#include <microhttpd.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <thread>

#include "client_address.h"
#include "listen_socket.h"

namespace rankd {
namespace {

using Clock = std::chrono::steady_clock;

// Room past the header cap for what the library keeps beside the headers (its header list, the
// answer's head): the cap itself is checked exactly once the headers are in.
constexpr size_t kConnectionMemoryMargin = 8192;

// gmtime_r is used because requests are logged from several polling threads. Times come out in UTC
// to the second.
std::string utcNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

HttpReply plain(int status, std::string body) {
  HttpReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// An absent header and an empty one both give "", so admit() treats them the same.
std::string header(MHD_Connection* connection, const char* name) {
  const char* v = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return v ? v : "";
}

}  // namespace

struct HttpServer::Request {
  std::string target;  // as received, undecoded
  std::string method;
  std::string version;
  std::string client;
  std::string userAgent;
  std::string body;
  const HttpRoute* route = nullptr;
  bool read = false;  // headers in, counted as in hand
  int status = 0;
  size_t bytes = 0;
};

struct HttpServer::Link {
  ConnectionWatch::Connection* watched;
  std::string peer;
  Request request;
};

struct HttpCallbacks {
  // The URI log callback is the first call for each request. The socket's Link is returned so that
  // it becomes the per-request context passed to request() and completed(), and the reset clears
  // whatever the previous keep-alive request left.
  static void* requestLine(void*, const char* uri, MHD_Connection* connection) {
    auto* link = static_cast<HttpServer::Link*>(
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
    link->request = HttpServer::Request{};
    link->request.target = uri;
    return link;
  }

  static MHD_Result request(void* self, MHD_Connection* connection, const char*, const char* method,
                            const char* version, const char* uploadData, size_t* uploadSize, void** context) {
    auto* link = static_cast<HttpServer::Link*>(*context);
    // MHD_NO makes the library close the connection.
    if (!link) return MHD_NO;
    // The library calls request() several times for one request: once when the headers are in,
    // then for each piece of the body, and a final time. Method and version are copied only on the
    // first call.
    if (!link->request.read) {
      link->request.method = method;
      link->request.version = version;
    }
    return static_cast<HttpServer*>(self)->handle(connection, *link, uploadData, uploadSize) ? MHD_YES : MHD_NO;
  }

  static void completed(void* self, MHD_Connection*, void** context, MHD_RequestTerminationCode how) {
    auto* link = static_cast<HttpServer::Link*>(*context);
    if (!link) return;
    auto* server = static_cast<HttpServer*>(self);
    // Only requests whose headers were read are logged. answered() runs either way, so the
    // connection gets a fresh request deadline.
    if (link->request.read) server->logRequest(link->request, how == MHD_REQUEST_TERMINATED_COMPLETED_OK);
    server->watch_.answered(link->watched, Clock::now());
    link->request = HttpServer::Request{};
  }

  static void connection(void* self, MHD_Connection* connection, void** socketContext,
                         MHD_ConnectionNotificationCode what) {
    auto* server = static_cast<HttpServer*>(self);
    if (what == MHD_CONNECTION_NOTIFY_STARTED) {
      const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      const MHD_ConnectionInfo* peer = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
      // A missing client address gives addressText(nullptr), that is "?".
      auto* link = new HttpServer::Link{nullptr, addressText(peer ? peer->client_addr : nullptr), {}};
      const auto& proxies = server->limits_.trustedProxies;
      // A trusted proxy's address is exempt from the per-address limit, since many clients arrive
      // through it.
      bool proxy = std::find(proxies.begin(), proxies.end(), link->peer) != proxies.end();
      link->watched = server->watch_.opened(fd->connect_fd, link->peer, proxy, Clock::now());
      *socketContext = link;
    } else if (auto* link = static_cast<HttpServer::Link*>(*socketContext)) {
      // The watch frees its Connection first, then the Link is deleted. The context is cleared so
      // a later notification finds nothing.
      server->watch_.closed(link->watched);
      delete link;
      *socketContext = nullptr;
    }
  }
};

HttpServer::HttpServer(std::string prefix, HttpLimits limits, std::vector<HttpRoute> routes, LogSink log)
    : prefix_(std::move(prefix)),
      limits_(std::move(limits)),
      routes_(std::move(routes)),
      log_(std::move(log)),
      watch_(limits_.perAddress, limits_.request, limits_.send) {}

HttpServer::~HttpServer() {
  // This covers a server destroyed without run() having finished; run() itself clears both on its
  // way out.
  if (daemon_) MHD_stop_daemon(daemon_);
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool HttpServer::listen(const std::string& address, int port, std::string& error) {
  listenFd_ = openListenSocket(address, port, port_, error);
  return listenFd_ >= 0;
}

bool HttpServer::admit(MHD_Connection* connection, Request& request, HttpReply& reply) {
  // The 4 counts two spaces and CRLF. For example, "GET /a HTTP/1.1" counts 3 + 2 + 8 + 4 = 17.
  size_t lineBytes = request.method.size() + request.target.size() + request.version.size() + 4;
  const MHD_ConnectionInfo* size = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
  size_t headerBytes = size ? size->header_size : 0;
  // The line length is checked before the header size, so an overlong target gets 414 even when
  // the headers are also too large.
  if (lineBytes > limits_.headerBytes) return reply = plain(414, "request line too long\n"), false;
  if (headerBytes > limits_.headerBytes) return reply = plain(431, "headers too large\n"), false;
  // With no iterator, the call only counts the header values; a negative result is refused like
  // too many.
  int count = MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr);
  if (count < 0 || static_cast<size_t>(count) > limits_.headerCount) {
    return reply = plain(431, "too many headers\n"), false;
  }

  std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  if (!path.starts_with(prefix_)) return reply = plain(404, "not found\n"), false;
  path.remove_prefix(prefix_.size());
  for (const HttpRoute& r : routes_) {
    // The loop does not break, so the last matching route in `routes_` wins.
    if (r.matches(path)) request.route = &r;
  }
  if (!request.route) return reply = plain(404, "not found\n"), false;
  const auto& methods = request.route->methods;
  // Methods are compared exactly, so a lower-case "get" is answered with 405.
  if (std::find(methods.begin(), methods.end(), request.method) == methods.end()) {
    reply = plain(405, "method not allowed\n");
    std::string allow;
    for (const std::string& m : methods) allow += (allow.empty() ? "" : ", ") + m;
    reply.headers.emplace_back("Allow", allow);
    return false;
  }

  std::string length = header(connection, "Content-Length");
  bool chunked = !header(connection, "Transfer-Encoding").empty();
  size_t wanted = request.route->bodyBytes;
  if (wanted == 0) {
    // A route without a body accepts no Content-Length or "0". Any other length, or any
    // Transfer-Encoding, gets 413.
    if (chunked || (!length.empty() && length != "0")) return reply = plain(413, "no body accepted here\n"), false;
    return true;
  }
  if (chunked || length.empty()) return reply = plain(411, "the body's length is required\n"), false;
  // The length must be exactly the decimal of `wanted`. With 40 wanted, "41" gets 413, while "39"
  // or "4x" get 400.
  if (length != std::to_string(wanted)) {
    bool longer = length.find_first_not_of("0123456789") == std::string::npos &&
                  (length.size() > std::to_string(wanted).size() || length > std::to_string(wanted));
    return reply = plain(longer ? 413 : 400, "the body must be " + std::to_string(wanted) + " bytes\n"), false;
  }
  // Reserving up front means the body pieces appended in handle() never reallocate.
  request.body.reserve(wanted);
  return true;
}

bool HttpServer::handle(MHD_Connection* connection, Link& link, const char* uploadData, size_t* uploadSize) {
  Request& request = link.request;
  // The first call, with the headers in and no body yet, counts the request as in hand, resolves
  // the client and runs admit().
  if (!request.read) {
    request.read = true;
    watch_.requestRead(link.watched);
    request.userAgent = header(connection, "User-Agent");
    std::vector<std::string_view> forwarded;
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void* out, MHD_ValueKind, const char* key, const char* value) {
          if (value && strcasecmp(key, "X-Forwarded-For") == 0) {
            static_cast<std::vector<std::string_view>*>(out)->push_back(value);
          }
          return MHD_YES;
        },
        &forwarded);
    request.client = clientAddress(link.peer, limits_.trustedProxies, forwarded);
    HttpReply refusal;
    // A refusal is queued at once, and queue() adds "Connection: close" so any body bytes left
    // unread are not taken as a next request.
    if (!admit(connection, request, refusal)) return queue(connection, link, refusal);
    // Returning without queuing lets the library deliver the body in later calls.
    if (request.route->bodyBytes > 0) return true;  // the body follows
  }
  if (*uploadSize > 0) {
    // At most the remaining room is kept. Setting *uploadSize to 0 tells the library every offered
    // byte was consumed, so bytes beyond bodyBytes are dropped.
    size_t room = request.route->bodyBytes - request.body.size();
    request.body.append(uploadData, std::min(room, *uploadSize));
    *uploadSize = 0;
    return true;
  }
  // This point is reached on the final call after the whole body, or on the first call for a route
  // without a body. The deadline is lifted while the handler runs.
  watch_.handling(link.watched);
  std::string_view target = request.target;
  size_t mark = target.find('?');
  std::string_view path = target.substr(0, mark);
  // admit() already checked that the path starts with prefix_, so the substr cannot go past its
  // end.
  HttpRequest in{request.method, path.substr(prefix_.size()),
                 mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1), request.body,
                 request.client};
  return queue(connection, link, request.route->handle(in));
}

bool HttpServer::queue(MHD_Connection* connection, Link& link, const HttpReply& reply) {
  // MHD_RESPMEM_MUST_COPY makes the library copy the body, so `reply` may be a temporary.
  MHD_Response* response = MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                                           MHD_RESPMEM_MUST_COPY);
  if (!response) return false;
  MHD_add_response_header(response, "Content-Type", reply.contentType.c_str());
  MHD_add_response_header(response, "Cache-Control", "no-store");
  for (const auto& [name, value] : reply.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
  // A refused request may have left bytes unread; a stopping server takes no further requests.
  if (reply.status >= 400 || stopping_) MHD_add_response_header(response, "Connection", "close");
  link.request.status = reply.status;
  link.request.bytes = reply.body.size();
  // The send deadline is started before queuing, so an answer the client never takes is dropped by
  // expire().
  watch_.answerQueued(link.watched, Clock::now());
  MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
  // Only this reference is released; the queued response lives on with the connection.
  MHD_destroy_response(response);
  return queued == MHD_YES;
}

void HttpServer::logRequest(const Request& r, bool delivered) {
  // Every field that comes from the client goes through loggable, so spaces, quotes and newlines
  // in it cannot break the line format.
  log_(utcNow() + " " + r.client + " " + loggable(r.method, 20) + " " + loggable(r.target) + " " +
       std::to_string(r.status) + " " + std::to_string(r.bytes) + " \"" + loggable(r.userAgent, 100) + "\"" +
       (delivered ? "" : " not delivered"));
}

bool HttpServer::listenerBroken(std::string& error) const {
  int accepting = 0;
  socklen_t size = sizeof accepting;
  // SO_ACCEPTCONN tells whether the socket is still listening. A failing getsockopt is reported as
  // broken too.
  if (getsockopt(listenFd_, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) != 0) {
    error = std::string("the listening socket failed: ") + std::strerror(errno);
    return true;
  }
  if (!accepting) error = "the listening socket no longer accepts connections";
  return !accepting;
}

bool HttpServer::run(int threads, std::chrono::milliseconds drain, std::string& error) {
  // If stop() came before run(), nothing is started and the result counts as success.
  if (stopping_) return true;
  // An internal polling thread pool with epoll serves the connections. MHD_USE_ITC lets quiesce
  // and stop wake those threads.
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC;
  daemon_ = MHD_start_daemon(
      flags, 0, nullptr, nullptr, &HttpCallbacks::request, this,
      MHD_OPTION_LISTEN_SOCKET, listenFd_, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
      limits_.headerBytes + kConnectionMemoryMargin, MHD_OPTION_CONNECTION_LIMIT, limits_.connections,
      MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(limits_.idle.count()), MHD_OPTION_THREAD_POOL_SIZE,
      static_cast<unsigned>(std::max(1, threads)), MHD_OPTION_URI_LOG_CALLBACK, &HttpCallbacks::requestLine, this,
      MHD_OPTION_NOTIFY_COMPLETED, &HttpCallbacks::completed, this, MHD_OPTION_NOTIFY_CONNECTION,
      &HttpCallbacks::connection, this, MHD_OPTION_END);
  if (!daemon_) {
    error = "cannot start serving HTTP";
    return false;
  }
  bool broken = false;
  {
    std::unique_lock lock(wakeMutex_);
    while (!stopping_ && !broken) {
      // The loop wakes at least every 100 ms to expire deadlines and check the listener. stop()
      // notifies so the loop exits promptly.
      wake_.wait_for(lock, std::chrono::milliseconds(100));
      for (const auto& d : watch_.expire(Clock::now())) log_(utcNow() + " " + d.address + " dropped: " + d.why);
      broken = listenerBroken(error);
    }
  }
  // Quiescing stops new connections. stopIdle then shuts every idle connection, and the loop below
  // waits up to `drain`, polling every 10 ms, for the requests in hand to be answered.
  MHD_quiesce_daemon(daemon_);
  watch_.stopIdle();
  for (auto until = Clock::now() + drain; watch_.inHand() > 0 && Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  ::close(listenFd_);
  listenFd_ = -1;
  // The result is false only when the listener broke, and `error` says how.
  return !broken;
}

void HttpServer::stop() {
  {
    std::lock_guard lock(wakeMutex_);
    // The flag is set under wakeMutex_, so run() cannot miss it between checking the flag and
    // starting to wait.
    stopping_ = true;
  }
  wake_.notify_all();
}

}  // namespace rankd
