/*
 * Appends text to the log, opening and closing the file on each call so that no descriptor stays
 * open in between. The text and printf-style entry points both end in logfile_write_bytes, and a
 * failure to open or write ends the program.
 */
#include "runtime/logfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {
constexpr size_t LOG_LINE_SIZE = 1024;

// A planted symbolic link is not followed, and a log created here is private to its owner.
int log_open() {
    char path[32];
    snprintf(path, sizeof path, "%ctmp%cvn.log", '/', '/');
    int fd = open(path, O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    // Reached when the first open fails, such as when no log exists yet.
    if (fd < 0) fd = open(path, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) error_fatal("LOG: Error on creating log file");
    return fd;
}
}  // namespace

void logfile_write_bytes(const char* bytes, size_t n) {
    int fd = log_open();
    while (n > 0) {
        ssize_t done = write(fd, bytes, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            close(fd);
            error_fatal("LOG: write failed");
        }
        // write may accept only part of the bytes; the loop sends the rest.
        bytes += done;
        n -= static_cast<size_t>(done);
    }
    close(fd);
}

void logfile_write(const char* text) { logfile_write_bytes(text, strlen(text)); }

void logfile_printf(const char* format, ...) {
    char* buffer = static_cast<char*>(TMP_ALLOC(LOG_LINE_SIZE));
    va_list args;
    va_start(args, format);
    // Formatted text is cut at 1023 characters, unlike text given to logfile_write.
    vsnprintf(buffer, LOG_LINE_SIZE, format, args);
    va_end(args);
    logfile_write(buffer);
    TMP_FREE(buffer);
}
