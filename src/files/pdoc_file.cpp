/*
 * Converts between a plain text file and a document database on disk. Reading runs from
 * pdoc_read_header, which checks the layout and fills the offset table, through pdoc_load_record,
 * which uses that table to fetch and decode one record, to pdoc_unpack_file, which writes the
 * records out one after another. Packing takes two passes over the text: the first measures its
 * converted length, from which the record count and layout follow, and the second compresses and
 * writes. Both writers fill a NewFile that is then committed over the target or abandoned.
 */
#include "files/pdoc_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "runtime/errors.h"

namespace {

constexpr int64_t PALM_EPOCH_OFFSET = 2082844800;  // seconds from 1904-01-01 to 1970-01-01
constexpr size_t NAME_FIELD = 32;
constexpr uint8_t WRITTEN_ATTRIBUTE = 0x40;
constexpr uint32_t WRITTEN_UID = 0x6F8000;
constexpr uint32_t EMPTY_UID = 0x806F40;
constexpr size_t RAW_CAPACITY = 2 * PDOC_UNPACK_CAPACITY;  // a count byte per literal at worst

uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
// The casts to uint32_t keep a top byte of 0x80 or more from being shifted into the sign bit of an
// int.
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
// Stores the low 16 bits of v and drops the rest; put32 and build_entry rely on this when they
// pass a wider value.
void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, v >> 16);
    put16(p + 2, v);
}

// Positioned transfers of the whole count; false with errno set on a failure. A read that
// meets the end of the file stops early and reports how much it got.
bool read_at(int fd, void* buffer, size_t n, uint64_t at, size_t* got) {
    size_t done = 0;
    while (done < n) {
        ssize_t k = pread(fd, static_cast<uint8_t*>(buffer) + done, n - done, static_cast<off_t>(at + done));
        // A signal that arrives before any byte has moved is no failure; the same remainder is
        // tried again.
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return false;
        // At the end of the file *got stays below n, so a caller that needs the full count must
        // compare the two.
        if (k == 0) break;
        done += static_cast<size_t>(k);
    }
    *got = done;
    return true;
}

bool write_at(int fd, const void* bytes, size_t n, uint64_t at) {
    size_t done = 0;
    while (done < n) {
        ssize_t k = pwrite(fd, static_cast<const uint8_t*>(bytes) + done, n - done, static_cast<off_t>(at + done));
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return false;
        done += static_cast<size_t>(k);
    }
    return true;
}

// The database header; the name field holds the base name, cut to 28 bytes and "..." when long.
void build_header(uint8_t* h, const char* path, uint32_t total) {
    memset(h, 0, PDOC_HEADER_SIZE);
    const char* slash = strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    size_t len = strlen(base);
    if (len < NAME_FIELD) {
        memcpy(h, base, len);
    } else {
        // 28 bytes and three dots make 31, and the memset has left the 32nd as a terminator. A
        // name of 31 bytes still fits whole; one of 32 is cut.
        memcpy(h, base, 28);
        memcpy(h + 28, "...", 3);
    }
    // Present dates exceed a signed 32-bit value once the offset is added, so the sum is formed in
    // 64 bits and stored unsigned.
    uint32_t date = static_cast<uint32_t>(static_cast<int64_t>(time(nullptr)) + PALM_EPOCH_OFFSET);
    put32(h + 36, date);
    put32(h + 40, date);
    memcpy(h + 60, "TEXtREAd", 8);
    put16(h + 76, total);
}

// The uid fills the three bytes after the attribute: 0x6F8001 is stored as 6F 80 01.
void build_entry(uint8_t* e, uint32_t offset, uint8_t attribute, uint32_t uid) {
    put32(e, offset);
    e[4] = attribute;
    e[5] = static_cast<uint8_t>(uid >> 16);
    put16(e + 6, uid);
}

// Bytes not covered by the four fields stay zero. The record size is PDOC_RECORD_TEXT even in a
// document without text records.
void build_record0(uint8_t* r, uint32_t compression, uint32_t text_length, uint32_t count) {
    memset(r, 0, PDOC_RECORD0_SIZE);
    put16(r, compression);
    put32(r + 4, text_length);
    put16(r + 8, count);
    put16(r + 10, PDOC_RECORD_TEXT);
}

// A new file beside the one it replaces; it takes the old file's permissions (or the usual
// ones of a new file) and only a complete file is renamed over the old one.
struct NewFile {
    char temp[4096];
    int fd = -1;

    // Sharing the target's directory keeps the later rename within one file system. For "/a/b.pdc"
    // dir_len is 3 and the template is "/a/.b.pdc.XXXXXX". When this returns false there is no
    // file left to abandon.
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
        } else {
            // umask reports the mask only by replacing it, so it is put back at once. With a mask
            // of 022 a new document gets mode 0644.
            mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        // mkostemp creates the file with mode 0600, so the wanted mode has to be set explicitly.
        if (fchmod(fd, mode) == 0) return true;
        abandon();
        return false;
    }
    // The close comes before the rename because it can still report a failed write, and the old
    // document must survive that. errno is kept across the unlink so that the caller sees the
    // first cause.
    bool commit(const char* path) {
        int closed = close(fd);
        fd = -1;
        if (closed == 0 && rename(temp, path) == 0) return true;
        int saved = errno;
        unlink(temp);
        errno = saved;
        return false;
    }
    // errno passes through unchanged, so a caller can abandon the file first and still report the
    // original cause with system_failure.
    void abandon() {
        int saved = errno;
        if (fd >= 0) close(fd);
        fd = -1;
        unlink(temp);
        errno = saved;
    }
};

PdocStatus system_failure(int* error_number) {
    *error_number = errno;
    return PDOC_SYSTEM;
}

// The converted length of the whole text, so that the header can be checked and laid out
// before anything is written.
bool converted_length(int text_fd, uint64_t* total) {
    // out is scratch space, as just the counts matter here; its extra byte leaves room for a CR
    // held back from the chunk before. The conversion has to match the one in write_records, or
    // the record count laid out from it will not hold.
    uint8_t raw[PDOC_RECORD_TEXT], out[PDOC_RECORD_TEXT + 1];
    PdocLineEnds ends;
    uint64_t at = 0, sum = 0;
    for (;;) {
        size_t got;
        if (!read_at(text_fd, raw, sizeof raw, at, &got)) return false;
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
    // add leaves fewer than PDOC_RECORD_TEXT bytes waiting, and a converted chunk may bring
    // PDOC_RECORD_TEXT + 1 more, which this size covers.
    uint8_t stage[2 * PDOC_RECORD_TEXT + 1];
    size_t fill = 0;
    uint8_t packed[pdoc_compress_bound(PDOC_RECORD_TEXT)];

    // Compressed records differ in length, so a record's offset is known only when its turn comes;
    // it is noted before end moves past it.
    bool emit(const uint8_t* text, size_t n) {
        size_t len = pdoc_compress(text, n, packed);
        offsets->push_back(static_cast<uint32_t>(end));
        if (!write_at(fd, packed, len, end)) return false;
        end += len;
        return true;
    }
    // The caller has already placed the converted bytes at stage + fill. With 10 bytes waiting and
    // PDOC_RECORD_TEXT more converted, one record is emitted and the last 10 bytes move to the
    // front.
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
        if (!read_at(text_fd, raw, sizeof raw, at, &got)) return false;
        if (got == 0) break;
        at += got;
        if (!w->add(pdoc_line_ends(&ends, raw, got, w->stage + w->fill))) return false;
    }
    // The finishing call can release a byte that completes a record, so its result goes through
    // add as well.
    if (!w->add(pdoc_line_ends_finish(&ends, w->stage + w->fill))) return false;
    // An empty text leaves fill at 0 and emits no record, in line with the count of 0 that
    // pdoc_pack computes for it.
    return w->fill == 0 || w->emit(w->stage, w->fill);
}

// With n = 2 the list has 3 entries, record 0 starts at 78 + 24 = 102 and the first text record at
// 118. The list is written last, into the space left for it, because its offsets are found while
// the records are written.
bool write_document(NewFile* f, const char* path, int text_fd, uint64_t text_length, uint32_t n) {
    uint32_t total = n + 1;
    uint64_t record0_at = PDOC_HEADER_SIZE + PDOC_ENTRY_SIZE * uint64_t(total);
    uint8_t head[PDOC_HEADER_SIZE], rec0[PDOC_RECORD0_SIZE];
    build_header(head, path, total);
    build_record0(rec0, 2, static_cast<uint32_t>(text_length), n);
    if (!write_at(f->fd, head, sizeof head, 0) || !write_at(f->fd, rec0, sizeof rec0, record0_at)) return false;
    std::vector<uint32_t> offsets;
    offsets.reserve(total);
    // Record 0 takes the first entry, so text record i has its offset at offsets[i].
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
    return write_at(f->fd, list.data(), list.size(), PDOC_HEADER_SIZE);
}

PdocStatus bad(PdocReader* r) {
    pdoc_unload(r);
    return PDOC_BAD_SIGNATURE;
}

// The record list: offsets in order, none before the end of the list or past the file's end.
bool read_record_list(PdocReader* r, uint32_t total) {
    std::vector<uint8_t> list(PDOC_ENTRY_SIZE * total);
    size_t got;
    if (!read_at(r->fd, list.data(), list.size(), PDOC_HEADER_SIZE, &got) || got != list.size()) return false;
    // The floor starts at the end of the list and rises to each accepted offset: with 3 records
    // the first may not lie below 102. Equal offsets pass and describe an empty record.
    uint64_t floor = PDOC_HEADER_SIZE + list.size();
    r->offsets.resize(total + 1);
    for (uint32_t i = 0; i < total; ++i) {
        uint64_t at = get32(&list[PDOC_ENTRY_SIZE * i]);
        if (at < floor || at > r->file_size) return false;
        r->offsets[i] = floor = at;
    }
    // With the end mark, offsets[i + 1] - offsets[i] gives the length of the last record too.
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
        // Taken before pdoc_unload, whose close could change errno.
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
    if (!read_at(r->fd, head, sizeof head, 0, &got) || got != sizeof head) return bad(r);
    if (memcmp(head + 60, "TEXtREAd", 8) != 0) return bad(r);
    uint32_t total = get16(head + 76);
    // At least one record is required, since record 0 is located through offsets[0] and offsets[1]
    // next.
    if (total == 0 || !read_record_list(r, total)) return bad(r);
    uint8_t rec0[PDOC_RECORD0_SIZE];
    if (r->offsets[1] - r->offsets[0] < PDOC_RECORD0_SIZE) return bad(r);
    if (!read_at(r->fd, rec0, sizeof rec0, r->offsets[0], &got) || got != sizeof rec0) return bad(r);
    r->compression = get16(rec0);
    r->text_length = get32(rec0 + 4);
    r->record_count = get16(rec0 + 8);
    r->record_size = get16(rec0 + 10);
    // Record 0 uses one entry, so at most total - 1 text records can exist. This bound keeps
    // offsets[i + 1] inside the table for each index that pdoc_load_record accepts.
    if ((r->compression != 1 && r->compression != 2) || r->record_count >= total) return bad(r);
    return PDOC_OK;
}

PdocStatus pdoc_load_record(PdocReader* r, int32_t i) {
    if (i < 1 || i > r->record_count) error_fatal("PDOCFS: WRONG PAGE");
    uint64_t raw_len = r->offsets[i + 1] - r->offsets[i];
    // Stored bytes are copied as they are and must fit r->text; compressed ones need only fit the
    // raw buffer, and pdoc_unpack is given the size of r->text.
    size_t limit = r->compression == 1 ? PDOC_UNPACK_CAPACITY : RAW_CAPACITY;
    if (raw_len > limit) return PDOC_BAD_SIGNATURE;
    uint8_t raw[RAW_CAPACITY];
    size_t got;
    if (!read_at(r->fd, raw, raw_len, r->offsets[i], &got) || got != raw_len) return PDOC_BAD_SIGNATURE;
    // Until here the record loaded before is intact. From here its text is overwritten, so a
    // failed unpack must not leave the old index standing.
    r->loaded = -1;
    if (r->compression == 1) {
        memcpy(r->text, raw, raw_len);
        r->text_len = raw_len;
    } else if (!pdoc_unpack(raw, raw_len, r->text, sizeof r->text, &r->text_len)) {
        return PDOC_BAD_SIGNATURE;
    }
    r->loaded = i;
    return PDOC_OK;
}

// Works on a fresh or already unloaded reader, whose fd is -1. error_number is left alone because
// failure paths set it before calling this.
void pdoc_unload(PdocReader* r) {
    if (r->fd >= 0) close(r->fd);
    r->fd = -1;
    r->loaded = -1;
    r->offsets.clear();
}

// A failure partway leaves the records written so far in out_fd, for the caller to discard. For a
// bad signature *error_number is 0.
PdocStatus pdoc_unpack_file(const char* path, int out_fd, int* error_number) {
    auto* r = new PdocReader;
    PdocStatus status = pdoc_read_header(path, r);
    off_t at = lseek(out_fd, 0, SEEK_CUR);
    if (status == PDOC_OK && at < 0) status = system_failure(&r->error_number);
    for (int32_t i = 1; status == PDOC_OK && i <= r->record_count; ++i) {
        status = pdoc_load_record(r, i);
        if (status != PDOC_OK) break;
        if (!write_at(out_fd, r->text, r->text_len, static_cast<uint64_t>(at)))
            status = system_failure(&r->error_number);
        at += static_cast<off_t>(r->text_len);
    }
    // write_at does not move the descriptor's position, so it is set here to the end of the text.
    if (status == PDOC_OK && lseek(out_fd, at, SEEK_SET) < 0) status = system_failure(&r->error_number);
    *error_number = r->error_number;
    pdoc_unload(r);
    delete r;
    return status;
}

// The whole document is built in memory: the one entry points to 78 + 8 = 86, and record 0 ends
// the file at 102 bytes.
PdocStatus pdoc_create_empty(const char* path, int* error_number) {
    uint8_t doc[PDOC_HEADER_SIZE + PDOC_ENTRY_SIZE + PDOC_RECORD0_SIZE];
    build_header(doc, path, 1);
    build_entry(doc + PDOC_HEADER_SIZE, PDOC_HEADER_SIZE + PDOC_ENTRY_SIZE, 0, EMPTY_UID);
    build_record0(doc + PDOC_HEADER_SIZE + PDOC_ENTRY_SIZE, 1, 0, 0);
    NewFile f;
    if (!f.open_beside(path)) return system_failure(error_number);
    if (!write_at(f.fd, doc, sizeof doc, 0)) {
        f.abandon();
        return system_failure(error_number);
    }
    return f.commit(path) ? PDOC_OK : system_failure(error_number);
}

// text_fd stays open and keeps its position, as both passes read it at explicit offsets. The text
// must not change between them.
PdocStatus pdoc_pack(int text_fd, const char* path, int* error_number) {
    uint64_t length;
    if (!converted_length(text_fd, &length)) return system_failure(error_number);
    // Rounds up: PDOC_RECORD_TEXT + 1 bytes need two records, and an empty text needs none.
    uint64_t n = (length + PDOC_RECORD_TEXT - 1) / PDOC_RECORD_TEXT;
    if (n > PDOC_MAX_TEXT_RECORDS) {
        *error_number = EFBIG;
        return PDOC_SYSTEM;
    }
    // A document that may not be written is refused, as writing it in place would be.
    if (access(path, F_OK) == 0 && access(path, W_OK) != 0) return system_failure(error_number);
    NewFile f;
    if (!f.open_beside(path)) return system_failure(error_number);
    if (!write_document(&f, path, text_fd, length, static_cast<uint32_t>(n))) {
        f.abandon();
        return system_failure(error_number);
    }
    return f.commit(path) ? PDOC_OK : system_failure(error_number);
}
