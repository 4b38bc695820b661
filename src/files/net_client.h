// The TCP client of socket channels: "host:port" names, a connection that gives up after a
// bounded time or at a break, and the bytes waiting on a connected socket.
#pragma once
#include <cstddef>

inline constexpr int NET_CONNECT_MS = 10000;

// Splits "host:port": the host runs up to the last ":" ("[v6address]" loses its brackets),
// the port is a decimal 1 ... 65535. False when there is no such port.
bool net_split_address(const char* text, char* host, size_t capacity, int* port);

// A connected non-blocking socket to host (a name or an IPv4/IPv6 address) and port, trying
// each address the resolver gives; -1 when none answers within timeout_ms or the run stops.
int net_connect(const char* host, int port, int timeout_ms);

// Bytes that can be read now without waiting.
int net_available(int fd);

// 1 when the peer has closed its side (or the connection failed) and nothing is left to read.
int net_peer_closed(int fd);

void net_disconnect(int fd);
