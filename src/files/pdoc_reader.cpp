/*
 * Reads a document database and turns it back into plain text. pdoc_read_header checks the header,
 * then the record list, then record 0, and leaves the offset table that pdoc_load_record indexes,
 * so it must succeed before a record is loaded. pdoc_unpack_file drives both with a reader of its
 * own. The loaded text is reached through r->text, which points at the raw bytes of a stored
 * record or at the unpacked form of a compressed one.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/pdoc_file.h"
#include "files/pdoc_layout.h"
#include "runtime/errors.h"

namespace {

constexpr size_t RAW_CAPACITY = 2 * PDOC_UNPACK_CAPACITY;  // a count byte per literal at worst

// Closes the document and clears its offsets, so a rejected file leaves nothing open in the
// reader.
PdocStatus bad(PdocReader* r) {
    pdoc_unload(r);
    return PDOC_BAD_SIGNATURE;
}

// The record list: offsets in order, none before the end of the list or past the file's end.
bool read_record_list(PdocReader* r, uint32_t total) {
    std::vector<uint8_t> list(PDOC_ENTRY_SIZE * total);
    size_t got;
    if (!pdoc_read_at(r->fd, list.data(), list.size(), PDOC_HEADER_SIZE, &got) || got != list.size()) return false;
    uint64_t floor = PDOC_HEADER_SIZE + list.size();
    r->offsets.resize(total + 1);
    for (uint32_t i = 0; i < total; ++i) {
        uint64_t at = pdoc_get32(&list[PDOC_ENTRY_SIZE * i]);
        // Each accepted offset becomes the next floor. After 120, an offset of 119 is refused,
        // while a second 120 makes the earlier record empty.
        if (at < floor || at > r->file_size) return false;
        r->offsets[i] = floor = at;
    }
    r->offsets[total] = r->file_size;
    return true;
}

}  // namespace

PdocStatus pdoc_read_header(const char* path, PdocReader* r) {
    pdoc_unload(r);
    // Not blocking on open: a FIFO or device given a document's name must not hang the run.
    r->fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (r->fd < 0 || fstat(r->fd, &info) != 0) {
        // pdoc_unload may call close, which could change errno, so the cause is saved first.
        r->error_number = errno;
        pdoc_unload(r);
        return PDOC_CANNOT_OPEN;
    }
    if (!S_ISREG(info.st_mode)) {
        r->error_number = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        pdoc_unload(r);
        return PDOC_CANNOT_OPEN;
    }
    r->file_size = static_cast<uint64_t>(info.st_size);
    uint8_t head[PDOC_HEADER_SIZE];
    size_t got;
    if (!pdoc_read_at(r->fd, head, sizeof head, 0, &got) || got != sizeof head) return bad(r);
    if (memcmp(head + 60, "TEXtREAd", 8) != 0) return bad(r);
    uint32_t total = pdoc_get16(head + 76);
    if (total == 0 || !read_record_list(r, total)) return bad(r);
    uint8_t rec0[PDOC_RECORD0_SIZE];
    if (r->offsets[1] - r->offsets[0] < PDOC_RECORD0_SIZE) return bad(r);
    if (!pdoc_read_at(r->fd, rec0, sizeof rec0, r->offsets[0], &got) || got != sizeof rec0) return bad(r);
    r->compression = pdoc_get16(rec0);
    r->text_length = pdoc_get32(rec0 + 4);
    r->record_count = pdoc_get16(rec0 + 8);
    r->record_size = pdoc_get16(rec0 + 10);
    // One entry belongs to record 0, so 3 entries allow at most 2 text records; a smaller count is
    // accepted and the surplus entries are not loaded.
    if ((r->compression != 1 && r->compression != 2) || r->record_count >= total) return bad(r);
    return PDOC_OK;
}

PdocStatus pdoc_load_record(PdocReader* r, int32_t i) {
    if (i < 1 || i > r->record_count) error_fatal("PDOCFS: WRONG PAGE");
    uint64_t raw_len = r->offsets[i + 1] - r->offsets[i];
    size_t limit = r->compression == 1 ? PDOC_MAX_STORED : RAW_CAPACITY;
    if (raw_len > limit) return PDOC_BAD_SIGNATURE;
    // Reset before raw is resized, because r->text may still point into raw from the record loaded
    // before.
    r->loaded = -1;
    r->raw.resize(raw_len);
    size_t got;
    if (!pdoc_read_at(r->fd, r->raw.data(), raw_len, r->offsets[i], &got) || got != raw_len) return PDOC_BAD_SIGNATURE;
    if (r->compression == 1) {
        // A stored record is not copied: its text is valid until the next load reuses raw.
        r->text = r->raw.data();
        r->text_len = raw_len;
    } else if (pdoc_unpack(r->raw.data(), raw_len, r->unpacked, sizeof r->unpacked, &r->text_len)) {
        r->text = r->unpacked;
    } else {
        return PDOC_BAD_SIGNATURE;
    }
    r->loaded = i;
    return PDOC_OK;
}

void pdoc_unload(PdocReader* r) {
    if (r->fd >= 0) close(r->fd);
    r->fd = -1;
    r->loaded = -1;
    r->offsets.clear();
}

PdocStatus pdoc_unpack_file(const char* path, int out_fd, int* error_number) {
    auto* r = new PdocReader;
    PdocStatus status = pdoc_read_header(path, r);
    off_t at = lseek(out_fd, 0, SEEK_CUR);
    if (status == PDOC_OK && at < 0) status = pdoc_system_failure(&r->error_number);
    for (int32_t i = 1; status == PDOC_OK && i <= r->record_count; ++i) {
        status = pdoc_load_record(r, i);
        if (status != PDOC_OK) break;
        if (!pdoc_write_at(out_fd, r->text, r->text_len, static_cast<uint64_t>(at)))
            status = pdoc_system_failure(&r->error_number);
        at += static_cast<off_t>(r->text_len);
    }
    // The positioned writes left the descriptor where it was; this moves it past the text just
    // written.
    if (status == PDOC_OK && lseek(out_fd, at, SEEK_SET) < 0) status = pdoc_system_failure(&r->error_number);
    *error_number = r->error_number;
    pdoc_unload(r);
    delete r;
    return status;
}
