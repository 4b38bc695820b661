// VNSHOT: the picture written as an 8-bit RGB PNG when the run ends.
#include <png.h>

#include <cstdio>
#include <vector>

#include "devices/graph.h"

namespace {

bool write_rows(FILE* f) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> line(static_cast<size_t>(graph.w) * 3);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(graph.w), static_cast<png_uint_32>(graph.h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < graph.h; y++) {
        const uint32_t* p = frame_row(y);
        for (int32_t x = 0; x < graph.w; x++) {
            line[x * 3] = static_cast<png_byte>(p[x] >> 16);
            line[x * 3 + 1] = static_cast<png_byte>(p[x] >> 8);
            line[x * 3 + 2] = static_cast<png_byte>(p[x]);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void graph_shot(const char* path) {
    if (!graph.pixels) return;
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return;
    }
    bool ok = write_rows(f);
    if (std::fclose(f) != 0 || !ok) std::fprintf(stderr, "VNSHOT: cannot write %s\n", path);
}
