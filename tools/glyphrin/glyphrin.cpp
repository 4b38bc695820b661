// Glyphrin: turns 8x16 bitmap font files (256 glyphs of 16 row bytes, bit 7 leftmost) into
// source text declaring the font table font8x16. Every argument is a font file; its table is
// written beside it with the extension replaced by ".c". The exit code is always 0.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t FONT_BYTES = 4096;

void report_errno() { std::fprintf(stderr, "Glyphrin: %s\n", std::strerror(errno)); }

// The part after the last '.' of the whole name (directories included) becomes "c".
std::string output_name(const std::string& input) {
    size_t dot = input.rfind('.');
    return dot == std::string::npos ? input + ".c" : input.substr(0, dot + 1) + "c";
}

// The whole input is read before any output exists; a short file leaves zeros behind.
bool read_font(const char* name, std::vector<unsigned char>* font, size_t* got) {
    FILE* in = std::fopen(name, "rb");
    if (!in) {
        report_errno();
        return false;
    }
    font->assign(FONT_BYTES, 0);
    *got = std::fread(font->data(), 1, FONT_BYTES, in);
    bool failed = std::ferror(in);  // a directory, say, opens but cannot be read
    int reason = errno;
    std::fclose(in);
    if (failed) {
        errno = reason;
        report_errno();
    }
    return !failed;
}

bool same_file(const char* a, const std::string& b) {
    struct stat sa, sb;
    if (a == b) return true;
    return stat(a, &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string table_text(const std::vector<unsigned char>& font) {
    std::string out = "unsigned char font8x16[] = {\n";
    out.reserve(out.size() + FONT_BYTES * 6 + FONT_BYTES / 16 + 8);
    char item[8];
    for (size_t p = 0; p < FONT_BYTES; p++) {
        std::snprintf(item, sizeof item, "0x%02X, ", font[p]);
        out += item;
        if (p % 16 == 0) out += '\n';
    }
    out += "0 };\n";
    return out;
}

void convert(const char* input) {
    std::vector<unsigned char> font;
    size_t got = 0;
    if (!read_font(input, &font, &got)) return;
    std::string output = output_name(input);
    if (same_file(input, output)) {
        std::fprintf(stderr, "Glyphrin: %s: the output would replace its own input\n", input);
        return;
    }
    if (got < FONT_BYTES)
        std::fprintf(stderr, "Glyphrin: %s: short font file (%zu of %zu bytes), the rest is zero\n", input, got,
                     FONT_BYTES);
    FILE* out = std::fopen(output.c_str(), "wb");
    if (!out) {
        report_errno();
        return;
    }
    std::string text = table_text(font);
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0) ok = false;
    if (!ok) report_errno();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++) convert(argv[i]);
    return 0;
}
