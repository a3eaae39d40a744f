#pragma once
// The server's listening TCP socket, opened by us rather than by the HTTP library so a failure is
// reported with its cause and the socket can be checked while serving.
#include <string>

namespace rankd {

// Binds `address` (a name or a numeric IPv4 / IPv6 address) on `port` (0: any free port) and listens,
// non-blocking. Returns the socket and puts the port in `boundPort`, or -1 with the reason in `error`.
int openListenSocket(const std::string& address, int port, int& boundPort, std::string& error);

}  // namespace rankd
