/*
 * Turns program text into bytecode, one file at a time. The text is normalised first; a pre-scan
 * then acts on OPTION PREDEF and #INC lines and registers routine headers, and pass 1 joins
 * carried lines and hands each logical line to scan_stmt. An include is met during the pre-scan
 * and runs this whole sequence through scan_load_file, so its code lands in scan.code ahead of the
 * code of the file that includes it. The steps share the global scan state, which bc_init must
 * have set up beforehand.
 */
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "devices/device.h"
#include "runtime/process.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/numconv.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Upper-cases and squeezes the text outside string literals. A string never runs past the
// end of its line, so a stray quote in a remark cannot swallow the rest of the file.
std::string normalise(const char* text, size_t length) {
    // Indentation is dropped and other blank runs outside strings shrink to one blank, so `  print
    // "a  b"` becomes `PRINT "a  b"`. The pre-scan relies on this, as it compares upper-case
    // keywords at the very start of a line. One blank can remain at the end of a line.
    std::string out;
    out.reserve(length + 3);
    bool in_string = false;
    bool line_start = true;
    bool blank_run = false;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += '\n';
            in_string = false;
            line_start = true;
            blank_run = false;
            continue;
        }
        if (in_string) {
            out += static_cast<char>(c);
            if (c == '"') in_string = false;
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (!line_start && !blank_run) out += ' ';
            blank_run = true;
            continue;
        }
        // Outside strings this also removes the '\r' of CRLF line ends, so the keyword tests and
        // the search for a trailing '&' do not meet it.
        if (c <= 32) continue;
        line_start = false;
        blank_run = false;
        if (c == '"') in_string = true;
        // Only ASCII letters change; bytes from 128 up pass through as they are, whatever the
        // locale.
        out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    // A text that already ends in '\n' gets an empty last line this way; pass1 counts on it to
    // notice an '&' at the end of the last real line.
    out += '\n';
    return out;
}

bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string with_extension(std::string name) {
    if (name.find('.') == std::string::npos) name += ".bas";
    return name;
}

std::string trimmed(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && str_is_space(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && str_is_space(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

bool starts_with(std::string_view line, std::string_view word) { return line.substr(0, word.size()) == word; }

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
}

// OPTION PREDEF QUITE | OPTION PREDEF COMMAND text
void prescan_option(std::string_view line) {
    // OPTION lines stay in the text for pass 1. PREDEF acts here so that quiet_mode is set before
    // prescan and pass1 write their messages.
    std::string_view rest = skip_blanks(line.substr(6));
    if (!starts_with(rest, "PREDEF")) return;
    rest = skip_blanks(rest.substr(6));
    if (starts_with(rest, "QUITE")) {
        process_state.quiet_mode = 1;
    } else if (starts_with(rest, "COMMAND")) {
        std::string args = trimmed(rest.substr(7));
        snprintf(process_state.program_args, sizeof process_state.program_args, "%s", args.c_str());
    } else {
        error_compile("OPTION PREDEF: Unrecognized option '%s'", std::string(rest).c_str());
    }
}

// #INC:"name" | #INC:name — compiles the file here; returns false when the pre-scan must end.
bool prescan_include(std::string_view line) {
    std::string_view rest = skip_blanks(line.substr(5));
    std::string name;
    if (!rest.empty() && rest.front() == '"') {
        size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) {
            error_compile("#INC: Missing \"");
            return false;
        }
        name = trimmed(rest.substr(1, close - 1));
    } else {
        name = trimmed(rest);
    }
    // An unquoted name was upper-cased by normalise, hence the second try in lower case: #INC:lib
    // looks for LIB.bas, then for lib.bas. A quoted name is tried as written first.
    std::string path = with_extension(name);
    if (!file_exists(path)) {
        std::string lower = name;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        path = with_extension(lower);
    }
    if (!file_exists(path)) {
        error_compile("File %s: File %s does not exist", process_display_name(scan.file_name), name.c_str());
        // Unlike the missing quote and the nesting limit, a missing file does not end the
        // pre-scan, so the lines after it are still looked at.
        return true;
    }
    // The depth counts the scan_load_file calls still running, so a file that includes itself ends
    // here and not in endless recursion.
    if (scan.include_depth >= SCAN_INCLUDE_MAX) {
        error_compile("#INC: Too many nested include files (more than %d)", SCAN_INCLUDE_MAX);
        return false;
    }
    // The nested load overwrites the file name, section and line, and its prescan clears the
    // procedure depth and scope. They are put back afterwards so that the rest of this file is
    // scanned and reported under its own name and position.
    char section[sizeof scan.section];
    char file_name[sizeof scan.file_name];
    memcpy(section, scan.section, sizeof section);
    memcpy(file_name, scan.file_name, sizeof file_name);
    int32_t line_number = scan.line;
    int32_t depth = scan.proc_depth;
    std::string scope = scan.scope;
    scan_load_file(path.c_str());
    memcpy(scan.section, section, sizeof section);
    memcpy(scan.file_name, file_name, sizeof file_name);
    scan.line = line_number;
    scan.proc_depth = depth;
    scan.scope = scope;
    return true;
}

// SUB name | FUNC name | DEF name — registers the name so calls before the definition work.
// Returns true when the header opens a body that an END must close.
bool prescan_header(std::string_view line, size_t keyword_length) {
    std::string_view rest = line.substr(keyword_length);
    size_t paren = rest.find('(');
    std::string head(paren == std::string_view::npos ? rest : rest.substr(0, paren));
    char name[SCAN_NAME_MAX + 1];
    scan_name(name, head.c_str(), SCAN_NAME_MAX);
    // The name is added before its own scope is pushed, because scan_routine_add prefixes the
    // current scope: SUB B inside SUB A becomes "A/B".
    scan_routine_add(name);
    scan_scope_push(name);
    // A one-line definition such as DEF F(X)=X*2 has no body, so the scope is popped again and the
    // depth stays as it was.
    if (rest.find('=') != std::string_view::npos) {
        scan_scope_pop();
        return false;
    }
    ++scan.proc_depth;
    return true;
}

void prescan(const std::string& text) {
    scan.proc_depth = 0;
    scan.scope.clear();
    size_t start = 0;
    int32_t line_number = 0;
    std::vector<int32_t> open_headers;  // lines of the bodies not closed yet
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // Kept current for error reports, which read the line through the hook set in bc_init.
        scan.line = ++line_number;
        if (starts_with(line, "OPTION")) {
            prescan_option(line);
        } else if (starts_with(line, "#INC:")) {
            if (!prescan_include(line)) break;
        } else if (starts_with(line, "SUB ") || starts_with(line, "DEF ") || starts_with(line, "FUNC ")) {
            if (prescan_header(line, line[0] == 'F' ? 5 : 4)) open_headers.push_back(line_number);
        } else if ((starts_with(line, "END ") || line == "END") && scan.proc_depth > 0) {
            // Only reached with a body open; any other END line is passed over. The scope, the
            // depth and open_headers must move together, or the back() call below could meet an
            // empty vector.
            scan_scope_pop();
            --scan.proc_depth;
            open_headers.pop_back();
        }
    }
    if (scan.proc_depth != 0) {
        // Reports the innermost body still open at its header line, not at the end of the file.
        scan.line = open_headers.back();
        error_compile("File %s: SUB/FUNC: Missing END", process_display_name(scan.file_name));
    }
    scan.proc_depth = 0;
    scan.scope.clear();
    if (!process_state.quiet_mode)
        device_write_format("File: \x1b[1m%s\x1b[0m\nSection: \x1b[1m%s\x1b[0m\n",
                            process_display_name(scan.file_name), scan.section);
}

void emit_line_marker(int32_t line) {
    scan_room(&scan.code, 8);
    codebuf_put_code_u32(&scan.code, BC_TLN, static_cast<uint32_t>(line));
}

void line_too_long() { error_compile("Line too long (more than %d characters)", SCAN_LINE_MAX); }

// Every line gets its marker; a line ending in '&' is carried over to the next one.
void pass1(const std::string& text) {
    scan.line = 0;
    scan_source_begin();
    if (!process_state.quiet_mode) device_write_format("PASS1: Line %d", 1);
    std::string joined;
    bool joining = false;
    size_t start = 0;
    while (start < text.size() && !compile_failed) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        bool last = end + 1 >= text.size();
        start = end + 1;
        size_t tail = line.size();
        while (tail > 0 && is_blank(line[tail - 1])) --tail;
        if (tail > 0 && line[tail - 1] == '&') {
            // The '&' itself is not counted. Checking the joined length, not just the single line,
            // keeps what scan_stmt receives within SCAN_LINE_MAX characters.
            if (joined.size() + tail - 1 > SCAN_LINE_MAX) {
                line_too_long();
                break;
            }
            // Blanks before the '&' are kept, so "PRINT A, &" followed by "B" is compiled as
            // "PRINT A, B".
            joined.append(line.substr(0, tail - 1));
            joining = true;
            emit_line_marker(scan.line);
            ++scan.line;
            continue;
        }
        // The file's own last line ended in '&' when only the closing empty line is left.
        if (joining && last && tail == 0) break;
        ++scan.line;
        if (!process_state.quiet_mode && scan.line % 256 == 0) device_write_format("\rPASS1: Line %d", scan.line);
        emit_line_marker(scan.line);
        if (joined.size() + line.size() > SCAN_LINE_MAX) {
            line_too_long();
            break;
        }
        joined.append(line);
        joining = false;
        scan_stmt(joined.c_str());
        joined.clear();
    }
    if (joining && !compile_failed) error_compile("'&' on the last line!");
    scan_room(&scan.code, 2);
    codebuf_put_eoc(&scan.code);
    // Trims the buffer to the bytes in use; a file compiled later adds its code through scan_room,
    // which grows it again.
    codebuf_resize(&scan.code, scan.code.used);
    if (!compile_failed && !process_state.quiet_mode) {
        device_write_format("\rPASS1: Line %d; finished\n", scan.line + 1);
        // Adding 512 rounds to the nearest KB: 1535 bytes show as 1KB and 1536 as 2KB.
        device_write_format("\rVN-MemMgr: Maximum use of memory: %dKB\n",
                            static_cast<int>((memmgr_peak_bytes() + 512) / 1024));
        device_write_format("\n");
    }
}

void pass1_bytes(const char* section, const char* text, size_t length) {
    // Editors may begin a UTF-8 file with a byte-order mark; it is no part of the program.
    if (length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        length -= 3;
    }
    std::string normal = normalise(text, length);
    snprintf(scan.section, sizeof scan.section, "%s", section ? section : "Main");
    prescan(normal);
    // The pre-scan has to come first, since compile_call accepts only routine names that are
    // already registered.
    if (!compile_failed) pass1(normal);
}

}  // namespace

// Takes a NUL-terminated text and leaves scan.file_name as it is, so messages use whatever name
// was set before.
void scan_pass1(const char* section, const char* text) { pass1_bytes(section, text, strlen(text)); }

void scan_load_file(const char* path) {
    snprintf(scan.file_name, sizeof scan.file_name, "%s", path);
    struct stat st;
    FILE* f = stat(path, &st) == 0 ? fopen(path, "rb") : nullptr;
    if (!f) error_fatal("can't open %s\n", process_display_name(path));
    // A regular file is read in one go by its size; a pipe or device reports no size, so
    // the text is read until its end, growing the buffer as it comes.
    size_t room = S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : 4096;
    char* buffer = static_cast<char*>(TMP_ALLOC(room));
    size_t got = 0;
    for (;;) {
        // One byte is held back for the terminator. From a pipe the first read takes up to 4095
        // bytes; after doubling to 8192, the next has room for 4096 more. A short read ends the
        // loop.
        got += fread(buffer + got, 1, room - 1 - got, f);
        if (got < room - 1 || S_ISREG(st.st_mode)) break;
        room *= 2;
        buffer = static_cast<char*>(tmp_realloc(buffer, room));
    }
    buffer[got] = '\0';
    fclose(f);
    ++scan.include_depth;
    pass1_bytes(nullptr, buffer, got);
    --scan.include_depth;
    TMP_FREE(buffer);
}
