#pragma once
// Who a request comes from, and how outside bytes go into the log.
#include <string>
#include <string_view>
#include <vector>

struct sockaddr;

namespace rankd {

// A socket address as text ("127.0.0.1", "::1"); "?" for anything else.
std::string addressText(const sockaddr* address);

// An IPv4 or IPv6 address in its usual text form ("::1" for "0:0::01"); empty when `text` is not one.
std::string canonicalAddress(const std::string& text);

// The client behind `peer`: when `peer` is one of `trustedProxies`, the last entry of the
// X-Forwarded-For values (in the order the headers came; each may hold a comma-separated list) if it
// is an IP address, else `peer` itself. Nobody else can set the address a request is counted under.
std::string clientAddress(const std::string& peer, const std::vector<std::string>& trustedProxies,
                          const std::vector<std::string_view>& forwardedFor);

// Outside bytes as they go in a log line: bytes outside printable ASCII, space and '"' as %XX, cut
// at `maxBytes` with "..." after.
std::string loggable(std::string_view bytes, size_t maxBytes = 300);

}  // namespace rankd
