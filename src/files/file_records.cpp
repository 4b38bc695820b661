// WRITE # and READ #: every value as one binary record, little-endian, byte by byte.
//   0 '$'  1 0x01  2 type (0 integer, 2 real, 3 string, 4 array)  3 0  4..7 size
//   integer: 4 value bytes; real: the 8 bytes of the double; string: size bytes of text;
//   array: dimension count d, d pairs of lower and upper bound, then size element records.
#include <cstring>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/exec_state.h"
#include "files/file_handlers.h"
#include "files/vfs_internal.h"
#include "library/strlib_handlers.h"
#include "runtime/errors.h"
#include "runtime/variant_store.h"

namespace {
constexpr uint8_t SIGNATURE = '$';
constexpr int HEADER_SIZE = 8;
constexpr int MAX_NESTING = 64;        // arrays in arrays a record may hold
constexpr size_t FLUSH_SIZE = 65536;   // encoded bytes gathered before they are written
constexpr int64_t MIN_RECORD = HEADER_SIZE;  // the smallest element record (an empty string)

void put_u32(std::string* out, uint32_t x) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((x >> (8 * i)) & 0xFF));
}

uint32_t get_u32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put_header(std::string* out, uint8_t type, int32_t size) {
    out->push_back(static_cast<char>(SIGNATURE));
    out->push_back(1);
    out->push_back(static_cast<char>(type));
    out->push_back(0);
    put_u32(out, static_cast<uint32_t>(size));
}

// Encodes v into out, writing out to the file whenever it has grown large.
bool encode(int32_t file, const Variant* v, std::string* out) {
    switch (v->type) {
    case VT_INT:
        put_header(out, VT_INT, 4);
        put_u32(out, static_cast<uint32_t>(v->i));
        break;
    case VT_REAL: {
        uint64_t bits;
        memcpy(&bits, &v->r, 8);
        put_header(out, VT_REAL, 8);
        put_u32(out, static_cast<uint32_t>(bits));
        put_u32(out, static_cast<uint32_t>(bits >> 32));
        break;
    }
    case VT_STR: {
        size_t n = v->s ? strlen(v->s) : 0;
        put_header(out, VT_STR, static_cast<int32_t>(n));
        out->append(v->s ? v->s : "", n);
        break;
    }
    case VT_ARRAY:
        put_header(out, VT_ARRAY, v->size);
        out->push_back(static_cast<char>(v->dims));
        for (int d = 0; d < v->dims; ++d) {
            put_u32(out, static_cast<uint32_t>(value_lower(v)[d]));
            put_u32(out, static_cast<uint32_t>(value_upper(v)[d]));
        }
        for (int32_t i = 0; i < v->size; ++i)
            if (!encode(file, &v->a[i], out)) return false;
        break;
    default:
        return true;
    }
    if (out->size() < FLUSH_SIZE) return true;
    bool ok = vfs_write(file, out->data(), static_cast<int64_t>(out->size()));
    out->clear();
    return ok;
}

// Reads records of one file, refusing any record that does not fit before allocating for it.
struct Decoder {
    int32_t file;
    int64_t left;  // bytes the file has left, or -1 when it cannot tell (streams)

    bool take(void* buffer, int64_t n) {
        if (left >= 0 && n > left) {
            error_system(VFS_EOF_ERROR);
            return false;
        }
        if (!vfs_read(file, buffer, n)) return false;
        if (left >= 0) left -= n;
        return true;
    }

    bool bad() {
        err_read_bad_signature();
        return false;
    }

    bool fits(int64_t n) const { return left < 0 || n <= left; }

    // One record into v (the integer 0); on failure v may hold a partial value to release.
    bool value(Variant* v, int depth) {
        unsigned char h[HEADER_SIZE];
        if (left >= 0 && left < HEADER_SIZE) {
            // A text shorter than a header is told by its first byte, not by its length.
            if (left > 0 && take(h, 1) && h[0] != SIGNATURE) return bad();
            if (run_state == 0) error_system(VFS_EOF_ERROR);
            return false;
        }
        if (!take(h, HEADER_SIZE)) return false;
        int32_t size = static_cast<int32_t>(get_u32(h + 4));
        if (h[0] != SIGNATURE) return bad();
        switch (h[2]) {
        case VT_INT:
            return size == 4 ? number(v, false) : bad();
        case VT_REAL:
            return size == 8 ? number(v, true) : bad();
        case VT_STR:
            return size >= 0 && fits(size) ? text(v, size) : bad();
        case VT_ARRAY:
            return size >= 0 && depth < MAX_NESTING ? array(v, size, depth) : bad();
        default:
            return bad();
        }
    }

    bool number(Variant* v, bool real) {
        unsigned char b[8];
        if (!take(b, real ? 8 : 4)) return false;
        if (!real) {
            value_put_int(v, static_cast<int32_t>(get_u32(b)));
            return true;
        }
        uint64_t bits = get_u32(b) | uint64_t(get_u32(b + 4)) << 32;
        double x;
        memcpy(&x, &bits, 8);
        value_put_real(v, x);
        return true;
    }

    bool text(Variant* v, int32_t size) {
        if (!strlib_text_fits(size)) return false;
        std::string s;
        // A stream's text is taken in blocks, so a hostile size costs no more than what came.
        if (!vfs_read_count(file, size, &s)) return false;
        if (left >= 0) left -= size;
        strlib_put_view(v, s);
        return true;
    }

    bool array(Variant* v, int32_t size, int depth) {
        unsigned char d;
        if (!take(&d, 1)) return false;
        if (d < 1 || d > VARIANT_MAX_DIMS) return bad();
        int32_t lower[VARIANT_MAX_DIMS], upper[VARIANT_MAX_DIMS];
        int64_t count = 1;
        for (int k = 0; k < d; ++k) {
            unsigned char b[8];
            if (!take(b, 8)) return false;
            lower[k] = static_cast<int32_t>(get_u32(b));
            upper[k] = static_cast<int32_t>(get_u32(b + 4));
            if (upper[k] < lower[k]) return bad();
            count *= int64_t(upper[k]) - lower[k] + 1;
            if (count > INT32_MAX) return bad();
        }
        // The empty array keeps one bound pair per dimension but holds no element.
        if (count != size && !(size == 0 && count == 1)) return bad();
        if (!fits(int64_t(size) * MIN_RECORD)) return bad();
        std::vector<Variant> elements;
        elements.reserve(static_cast<size_t>(left >= 0 ? size : (size < 4096 ? size : 4096)));
        bool ok = true;
        for (int32_t i = 0; i < size && ok; ++i) {
            elements.emplace_back();
            value_reset(&elements.back());
            ok = value(&elements.back(), depth + 1);
        }
        if (!ok) {
            for (Variant& e : elements) value_drop(&e);
            return false;
        }
        value_make_vector(v, size);
        if (size > 0) memcpy(static_cast<void*>(v->a), elements.data(), sizeof(Variant) * elements.size());
        v->dims = d;
        for (int k = 0; k < d; ++k) {
            value_lower(v)[k] = lower[k];
            value_upper(v)[k] = upper[k];
        }
        return true;
    }
};

// The head "#n;" of WRITE # and READ #: the number, or 0 after an error.
int32_t record_file() {
    arg_hash();
    int32_t n = run_state ? 0 : arg_int();
    if (run_state == 0) arg_separator();
    if (run_state || !vfs_get(n)) return 0;
    if (!vfs_isopen(n)) {
        err_fio_not_opened();
        return 0;
    }
    return n;
}

bool list_end() { return peek_byte() == BC_EOC || peek_byte() == BC_TLN || exec.pc >= exec.code_size; }

// The next variable of the list, separators before it passed over; null at the end or after
// an error (raised with message when the item is no variable).
Variant* next_variable(void (*not_variable)()) {
    while (peek_byte() == BC_SEP) exec.pc += 2;
    if (list_end()) return nullptr;
    if (!next_is_var()) {
        if (run_state == 0) not_variable();
        return nullptr;
    }
    Variant* v = fetch_var_ref();
    return run_state ? nullptr : v;
}
}  // namespace

// WRITE #n; var [, var ...]
void stmt_write_records() {
    int32_t n = record_file();
    if (!n) return;
    std::string out;
    while (Variant* v = next_variable(err_write_only_variables)) {
        if (!encode(n, v, &out)) return;
    }
    if (run_state == 0 && !out.empty()) vfs_write(n, out.data(), static_cast<int64_t>(out.size()));
}

// READ #n; var [, var ...]
void stmt_read_records() {
    int32_t n = record_file();
    if (!n) return;
    Decoder in{n, -1};
    if (FileHandle* fh = vfs_get(n)) in.left = vfs_bytes_left(fh);
    while (Variant* v = next_variable(err_type_mismatch)) {
        if (v->type == VT_ARRAY && !exec_storage_free(v, "READ")) return;
        Variant value;
        value_reset(&value);
        if (!in.value(&value, 0)) {
            value_drop(&value);
            return;
        }
        value_move(v, &value);
    }
}
