/*
 * Turns socket addresses and header text into address strings, and makes outside bytes fit on one
 * log line. clientAddress believes X-Forwarded-For only when the direct peer is listed as a
 * trusted proxy. It takes the last comma-separated element of the last such header and normalises
 * it through canonicalAddress; anything that does not parse falls back to the peer.
 */
#include "client_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace rankd {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string canonicalAddress(const std::string& text) {
  unsigned char bytes[sizeof(in6_addr)];
  char buf[INET6_ADDRSTRLEN] = "";
  for (int family : {AF_INET, AF_INET6}) {
    // IPv4 is tried first, then IPv6. The round trip through binary form gives the usual text, for
    // example "0:0::01" becomes "::1".
    if (inet_pton(family, text.c_str(), bytes) == 1) return inet_ntop(family, bytes, buf, sizeof buf) ? buf : "";
  }
  return "";
}

std::string addressText(const sockaddr* address) {
  char buf[INET6_ADDRSTRLEN] = "?";
  if (!address) return buf;
  if (address->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, buf, sizeof buf);
  } else if (address->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, buf, sizeof buf);
  }
  return buf;
}

std::string clientAddress(const std::string& peer, const std::vector<std::string>& trustedProxies,
                          const std::vector<std::string_view>& forwardedFor) {
  if (forwardedFor.empty() || std::find(trustedProxies.begin(), trustedProxies.end(), peer) == trustedProxies.end()) {
    return peer;
  }
  std::string_view last = forwardedFor.back();
  size_t comma = last.rfind(',');
  std::string entry = canonicalAddress(std::string(trimmed(comma == std::string_view::npos ? last : last.substr(comma + 1))));
  return entry.empty() ? peer : entry;
}

std::string loggable(std::string_view bytes, size_t maxBytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    // The length is checked before each byte, so an escape of three characters can carry the
    // output past `maxBytes` by up to two before "..." is added.
    if (out.size() >= maxBytes) {
      out += "...";
      break;
    }
    // Escaping space and '"' keeps a value from splitting the space-separated log line or closing
    // the quotes around the user agent.
    if (c > 0x20 && c < 0x7F && c != '"') {
      out.push_back(static_cast<char>(c));
    } else {
      out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return out;
}

}  // namespace rankd
