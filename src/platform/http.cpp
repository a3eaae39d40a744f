// httpGet and httpPost over libcurl, one easy handle per request.
#include "platform/http.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {

namespace {

struct BodySink {
  std::string* body;
  size_t limit;
};

// Keeps up to the limit and then stops the transfer: the rest of a long
// body is never read.
size_t keepBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * count;
  const size_t room = sink->limit - sink->body->size();
  if (bytes > room) {
    sink->body->append(data, room);
    return 0;  // aborts with CURLE_WRITE_ERROR, which counts as a full body
  }
  sink->body->append(data, bytes);
  return bytes;
}

struct PostBody {
  const std::vector<uint8_t>* bytes;
  const std::string* contentType;
};

HttpResponse curlRequest(const HttpRequest& request, const PostBody* post) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.error = "no curl handle";
    return response;
  }
  BodySink sink{&response.body, request.maxBodyBytes};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Direct access: an empty proxy overrides http_proxy, ALL_PROXY and the rest.
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  // A server moved to https (or to another folder) is followed, a few hops
  // at most and never to another scheme.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(kHttpMaxRedirects));
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  // Never a cached copy: the lists change with every upload.
  struct curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  std::string contentType;
  if (post != nullptr) {
    contentType = "Content-Type: " + *post->contentType;
    headers = curl_slist_append(headers, contentType.c_str());
    // No "Expect: 100-continue" round trip before the body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post->bytes->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post->bytes->data());
    // A moved address gets the same POST, not a GET without the body.
    curl_easy_setopt(curl, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

  const CURLcode code = curl_easy_perform(curl);
  const bool cutShort = code == CURLE_WRITE_ERROR && response.body.size() == request.maxBodyBytes;
  if (code == CURLE_OK || cutShort) {
    response.reached = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  } else {
    response.error = curl_easy_strerror(code);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

}  // namespace

HttpResponse httpGet(const HttpRequest& request) { return curlRequest(request, nullptr); }

HttpResponse httpPost(const HttpRequest& request, const std::vector<uint8_t>& body, const std::string& contentType) {
  const PostBody post{&body, &contentType};
  return curlRequest(request, &post);
}

}  // namespace platform
