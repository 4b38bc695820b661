// VNSHOT: the picture written as an 8-bit RGB PNG when the run ends.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "devices/graph.h"
#include "devices/png_lib.h"

namespace {

bool write_rows(FILE* f) {
    png_structp png = libpng.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = libpng.create_info_struct(png);
    // Built before setjmp, so a jump back leaves it intact and the early return still frees it.
    std::vector<png_byte> line(static_cast<size_t>(graph.w) * 3);
    // libpng reports a failure in the calls below by jumping back here with a nonzero value, which
    // takes the same clean-up as a null info.
    if (!info || setjmp(*libpng.set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
        libpng.destroy_write_struct(&png, &info);
        return false;
    }
    libpng.init_io(png, f);
    libpng.set_IHDR(png, info, static_cast<png_uint_32>(graph.w), static_cast<png_uint_32>(graph.h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    libpng.write_info(png, info);
    for (int32_t y = 0; y < graph.h; y++) {
        // frame_row follows the scrolled ring, so y counts rows as shown, not as stored.
        const uint32_t* p = frame_row(y);
        for (int32_t x = 0; x < graph.w; x++) {
            // 0x00FF8000 becomes the bytes 255, 128, 0.
            line[x * 3] = static_cast<png_byte>(p[x] >> 16);
            line[x * 3 + 1] = static_cast<png_byte>(p[x] >> 8);
            line[x * 3 + 2] = static_cast<png_byte>(p[x]);
        }
        libpng.write_row(png, line.data());
    }
    libpng.write_end(png, nullptr);
    libpng.destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void graph_shot(const char* path) {
    if (!graph.pixels) return;
    // Loading the library before fopen keeps an existing file at path from being emptied when
    // libpng is unavailable.
    if (!png_lib_load()) {
        std::fprintf(stderr, "VNSHOT: cannot write %s (%s)\n", path, png_lib_failure());
        return;
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return;
    }
    bool ok = write_rows(f);
    // fclose runs even after a failed write, and its own result counts because buffered bytes may
    // fail only now.
    if (std::fclose(f) != 0 || !ok) std::fprintf(stderr, "VNSHOT: cannot write %s\n", path);
}
