// Transfers on the non-blocking descriptors of serial ports and sockets: every wait is a poll
// in short slices, so a break (or an error that stops the run) ends it at once.
#pragma once
#include <cstdint>

enum StreamWait { STREAM_READY, STREAM_TIMEOUT, STREAM_STOPPED, STREAM_FAILED };

// Waits up to timeout_ms (negative: without limit) until fd has one of events (POLLIN,
// POLLOUT); STREAM_FAILED leaves the error number in errno.
StreamWait stream_wait(int fd, short events, int timeout_ms);

// 1 when a byte can be read from fd without waiting.
int stream_readable(int fd);

// Moves count bytes, waiting as needed; returns the bytes moved. A short read met the end of
// the stream (*error 0) or failed (*error set); a short write failed or was stopped. A stop
// by a break leaves *error 0 too: run_state says why.
int64_t stream_read(int fd, void* buffer, int64_t count, int* error);
int64_t stream_write(int fd, const void* bytes, int64_t count, bool socket, int* error);
