#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "files/pdoc_file.h"
#include "files/pdoc_layout.h"

namespace {

constexpr int64_t PALM_EPOCH_OFFSET = 2082844800;  // seconds from 1904-01-01 to 1970-01-01
constexpr size_t NAME_FIELD = 32;
constexpr uint8_t WRITTEN_ATTRIBUTE = 0x40;
constexpr uint32_t WRITTEN_UID = 0x6F8000;
constexpr uint32_t EMPTY_UID = 0x806F40;

// The database header; the name field holds the base name, cut to 28 bytes and "..." when long.
void build_header(uint8_t* h, const char* path, uint32_t total) {
    memset(h, 0, PDOC_HEADER_SIZE);
    const char* slash = strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    size_t len = strlen(base);
    if (len < NAME_FIELD) {
        memcpy(h, base, len);
    } else {
        memcpy(h, base, 28);
        memcpy(h + 28, "...", 3);
    }
    uint32_t date = static_cast<uint32_t>(static_cast<int64_t>(time(nullptr)) + PALM_EPOCH_OFFSET);
    pdoc_put32(h + 36, date);
    pdoc_put32(h + 40, date);
    memcpy(h + 60, "TEXtREAd", 8);
    pdoc_put16(h + 76, total);
}

void build_entry(uint8_t* e, uint32_t offset, uint8_t attribute, uint32_t uid) {
    pdoc_put32(e, offset);
    e[4] = attribute;
    e[5] = static_cast<uint8_t>(uid >> 16);
    pdoc_put16(e + 6, uid);
}

void build_record0(uint8_t* r, uint32_t compression, uint32_t text_length, uint32_t count) {
    memset(r, 0, PDOC_RECORD0_SIZE);
    pdoc_put16(r, compression);
    pdoc_put32(r + 4, text_length);
    pdoc_put16(r + 8, count);
    pdoc_put16(r + 10, PDOC_RECORD_TEXT);
}

// A new file beside the one it replaces; it takes the old file's permissions (or the usual
// ones of a new file) and only a complete file is renamed over the old one.
struct NewFile {
    char temp[4096];
    int fd = -1;

    bool open_beside(const char* path) {
        const char* slash = strrchr(path, '/');
        int dir_len = slash ? static_cast<int>(slash - path + 1) : 0;
        const char* base = slash ? slash + 1 : path;
        int n = snprintf(temp, sizeof temp, "%.*s.%s.XXXXXX", dir_len, path, base);
        if (n < 0 || static_cast<size_t>(n) >= sizeof temp) {
            errno = ENAMETOOLONG;
            return false;
        }
        fd = mkostemp(temp, O_CLOEXEC);
        if (fd < 0) return false;
        struct stat old;
        mode_t mode;
        if (stat(path, &old) == 0) {
            mode = old.st_mode & 07777;
            // Keeping the owner needs the right to give files away; without it the writer owns.
            if (fchown(fd, old.st_uid, old.st_gid) != 0) mode &= 0777;
        } else {
            mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        if (fchmod(fd, mode) == 0) return true;
        abandon();
        return false;
    }
    bool commit(const char* path) {
        int closed = close(fd);
        fd = -1;
        if (closed == 0 && rename(temp, path) == 0) return true;
        int saved = errno;
        unlink(temp);
        errno = saved;
        return false;
    }
    void abandon() {
        int saved = errno;
        if (fd >= 0) close(fd);
        fd = -1;
        unlink(temp);
        errno = saved;
    }
};

// The converted length of the whole text, so that the header can be checked and laid out
// before anything is written.
bool converted_length(int text_fd, uint64_t* total) {
    uint8_t raw[PDOC_RECORD_TEXT], out[PDOC_RECORD_TEXT + 1];
    PdocLineEnds ends;
    uint64_t at = 0, sum = 0;
    for (;;) {
        size_t got;
        if (!pdoc_read_at(text_fd, raw, sizeof raw, at, &got)) return false;
        if (got == 0) break;
        at += got;
        sum += pdoc_line_ends(&ends, raw, got, out);
    }
    *total = sum + pdoc_line_ends_finish(&ends, out);
    return true;
}

// The text records: the converted text is cut into records of PDOC_RECORD_TEXT bytes (the
// last one shorter); a CR at the end of one chunk read is settled with the next.
struct RecordWriter {
    int fd;
    uint64_t end;                  // where the next record goes
    std::vector<uint32_t>* offsets;
    uint8_t stage[2 * PDOC_RECORD_TEXT + 1];
    size_t fill = 0;
    uint8_t packed[pdoc_compress_bound(PDOC_RECORD_TEXT)];

    bool emit(const uint8_t* text, size_t n) {
        size_t len = pdoc_compress(text, n, packed);
        offsets->push_back(static_cast<uint32_t>(end));
        if (!pdoc_write_at(fd, packed, len, end)) return false;
        end += len;
        return true;
    }
    bool add(size_t converted) {
        fill += converted;
        size_t at = 0;
        for (; fill - at >= PDOC_RECORD_TEXT; at += PDOC_RECORD_TEXT)
            if (!emit(stage + at, PDOC_RECORD_TEXT)) return false;
        memmove(stage, stage + at, fill - at);
        fill -= at;
        return true;
    }
};

bool write_records(int text_fd, RecordWriter* w) {
    uint8_t raw[PDOC_RECORD_TEXT];
    PdocLineEnds ends;
    uint64_t at = 0;
    for (;;) {
        size_t got;
        if (!pdoc_read_at(text_fd, raw, sizeof raw, at, &got)) return false;
        if (got == 0) break;
        at += got;
        if (!w->add(pdoc_line_ends(&ends, raw, got, w->stage + w->fill))) return false;
    }
    if (!w->add(pdoc_line_ends_finish(&ends, w->stage + w->fill))) return false;
    return w->fill == 0 || w->emit(w->stage, w->fill);
}

bool write_document(NewFile* f, const char* path, int text_fd, uint64_t text_length, uint32_t n) {
    uint32_t total = n + 1;
    uint64_t record0_at = PDOC_HEADER_SIZE + PDOC_ENTRY_SIZE * uint64_t(total);
    uint8_t head[PDOC_HEADER_SIZE], rec0[PDOC_RECORD0_SIZE];
    build_header(head, path, total);
    build_record0(rec0, 2, static_cast<uint32_t>(text_length), n);
    if (!pdoc_write_at(f->fd, head, sizeof head, 0) || !pdoc_write_at(f->fd, rec0, sizeof rec0, record0_at)) return false;
    std::vector<uint32_t> offsets;
    offsets.reserve(total);
    offsets.push_back(static_cast<uint32_t>(record0_at));
    RecordWriter w;
    w.fd = f->fd;
    w.end = record0_at + PDOC_RECORD0_SIZE;
    w.offsets = &offsets;
    if (!write_records(text_fd, &w)) return false;
    if (offsets.size() != total) {  // the text changed between the passes
        errno = EIO;
        return false;
    }
    std::vector<uint8_t> list(PDOC_ENTRY_SIZE * total);
    for (uint32_t i = 0; i < total; ++i)
        build_entry(&list[PDOC_ENTRY_SIZE * i], offsets[i], WRITTEN_ATTRIBUTE, WRITTEN_UID + i);
    return pdoc_write_at(f->fd, list.data(), list.size(), PDOC_HEADER_SIZE);
}

}  // namespace

PdocStatus pdoc_create_empty(const char* path, int* error_number) {
    uint8_t doc[PDOC_HEADER_SIZE + PDOC_ENTRY_SIZE + PDOC_RECORD0_SIZE];
    build_header(doc, path, 1);
    build_entry(doc + PDOC_HEADER_SIZE, PDOC_HEADER_SIZE + PDOC_ENTRY_SIZE, 0, EMPTY_UID);
    build_record0(doc + PDOC_HEADER_SIZE + PDOC_ENTRY_SIZE, 1, 0, 0);
    NewFile f;
    if (!f.open_beside(path)) return pdoc_system_failure(error_number);
    if (!pdoc_write_at(f.fd, doc, sizeof doc, 0)) {
        f.abandon();
        return pdoc_system_failure(error_number);
    }
    return f.commit(path) ? PDOC_OK : pdoc_system_failure(error_number);
}

PdocStatus pdoc_pack(int text_fd, const char* path, int* error_number) {
    uint64_t length;
    if (!converted_length(text_fd, &length)) return pdoc_system_failure(error_number);
    uint64_t n = (length + PDOC_RECORD_TEXT - 1) / PDOC_RECORD_TEXT;
    if (n > PDOC_MAX_TEXT_RECORDS) {
        *error_number = EFBIG;
        return PDOC_SYSTEM;
    }
    // A document that may not be written is refused, as writing it in place would be.
    if (access(path, F_OK) == 0 && access(path, W_OK) != 0) return pdoc_system_failure(error_number);
    NewFile f;
    if (!f.open_beside(path)) return pdoc_system_failure(error_number);
    if (!write_document(&f, path, text_fd, length, static_cast<uint32_t>(n))) {
        f.abandon();
        return pdoc_system_failure(error_number);
    }
    return f.commit(path) ? PDOC_OK : pdoc_system_failure(error_number);
}
