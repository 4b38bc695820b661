/*
 * Keeps the descriptive texts about the program as constants and turns them into a manual page in
 * the man macro language. The texts are stored as plain prose without markup, so other users of
 * them can print them as they are. manual_write_roff sends the page piece by piece to a callback,
 * section by section; write_items lays out the tables and roff_text escapes the prose on its way
 * out. Headings and macros are written directly and must not go through roff_text, which would
 * escape them into visible text. Nothing here changes shared state.
 */
#include "front/manual.h"

#include <string>

#include "front/help.h"

// Follows "vornrun \-" on the line of the NAME section. It has to stay free of line breaks,
// because roff_text would turn one into a paragraph macro in the middle of that entry.
const char manual_summary[] = "compile and run a program in the Vornic BASIC dialect";

// Must begin with "vornrun" and one blank: manual_write_roff skips exactly those 8 characters,
// having already written the name in bold.
const char manual_synopsis[] = "vornrun [options] source [--] [program parameters]";

// Neighbouring literals are joined with nothing between them, so the blank between two words has
// to stand inside the quotes. Each '\n' starts a new paragraph in the manual page, and the blank
// lines come from the macro, not from this text.
const char manual_overview[] =
    "vornrun reads a source file, compiles the whole file to byte-code in memory and runs it. "
    "Without a source file the program is read from standard input.\n"
    "Programs are plain text: one or more statements a line, separated by ':'; a line that ends "
    "with '&' continues on the next one; line numbers and labels are optional. Keywords and names "
    "may be written in any case. A variable is created by its first use and holds an integer, a "
    "real, a string or an array of up to six dimensions whose elements may be arrays again.\n"
    "The language has structured blocks (IF/ELIF/ELSE/ENDIF, WHILE/WEND, REPEAT/UNTIL, FOR/NEXT and "
    "FOR ... IN over an array), user procedures and functions with local variables and BYREF parameters, DATA, "
    "files (plain files, typed binary records, documents, memos, serial ports and TCP sockets), "
    "console text with colours and keys, a graphics screen with lines, circles, polygons, charts "
    "and a turtle language, PLAY music with a background queue, and a library of string, "
    "mathematical, statistical, matrix, date and formatting functions.\n"
    "The words after the source file name are the program parameters, joined with single blanks "
    "into the system variable COMMAND. Options are still recognised there, so parameters that "
    "begin with '-' go after '--'. A script for vornrun can start with the line "
    "#!/usr/bin/env -S vornrun -q";

// The manual page uses only the name and the text of a row. The third value carries its own tabs
// and line end, and a row that omits it, such as "--", gets a null pointer there. The page range
// -ha to -hi is written out by hand, while manual_write_roff derives the letters from the category
// count, so the two have to be kept in step. For -x, the option scan stores what follows the two
// characters "-x": -x800x600 sets VNGRAF to 800x600.
const ManualItem manual_options[] = {
    {"-s", "Compile the program and write its byte-code listing instead of running it.", "-s\t\tdecompiler\n"},
    {"-g", "Run on the graphics screen: a window, or an in-memory screen when there is no display.",
     "-g\t\tenable graphics\n"},
    {"-m[mod1,mod2,...]", "Accepted for compatibility; no modules need loading.",
     "-m[mod1,mod2,...] load all or the specified modules\n"},
    {"-q", "Quiet: no banner, no compiler progress or statistics, no DONE line and no memory report.",
     "-q\t\tquite\n"},
    {"-pkw", "Print every keyword of the language (for editors' syntax colouring) and exit.",
     "-pkw\tprints all keywords (useful to create color-syntax macros for editors)\n"},
    {"-x<width>x<height>[x<bpp>]", "The graphics mode for -g (default 640x480); sets VNGRAF.",
     "-x<width>x<height>[x<bpp>] graphics mode (only for DOSGRX, XF and Win32 driver)\n"},
    {"-h[page][-command]",
     "Show the help pages: -h the usage screen and the list of pages, -ha to -hi one page, -hx the "
     "whole reference, -h-command every entry about command (for example -h-print).",
     "-h[page][-command] help pages\n"},
    {"--", "Everything after it is a program parameter."},
    {nullptr, nullptr},
};

// A row may name two variables that share one description; the name is printed as it stands, comma
// included.
const ManualItem manual_environment[] = {
    {"VNGRAF", "The graphics mode as <width>x<height>[x<bpp>], for example 800x600; -x sets it. Sizes "
               "from 64x32 to 8192x8192."},
    {"VNSHOT", "A file name: when the run ends, the graphics screen is written to it as a PNG picture."},
    {"VNSOUND", "Where PLAY, SOUND and BEEP go: unset, the audio device when there is one (else the "
                "notes are timed silently); off, timed silently; wav:FILE, written to FILE as a 44100 Hz "
                "mono 16-bit WAV recording."},
    {"VNCOMn, VNIRDn", "The device that OPEN \"COMn:\" (or \"IRDn:\") uses instead of /dev/ttyS(n-1) "
                       "(/dev/ircomm(n-1)), for example /dev/ttyUSB0."},
    {"TMPDIR", "Where the private copy of a program read from standard input is kept (else /tmp)."},
    {"TERM", "The terminal type whose description gives the keys and screen sequences."},
    {"DISPLAY, WAYLAND_DISPLAY", "The display for the -g window; when both are unset or empty the "
                                 "graphics screen is kept in memory and its text goes to standard output."},
    {nullptr, nullptr},
};

// The log path also appears in the LOGPRINT entry of the system help page, so a change has to be
// made in both places.
const ManualItem manual_files[] = {
    {"/tmp/vn.log", "The log that LOGPRINT appends to (created readable by its owner only; a symbolic "
                    "link there is not followed)."},
    {"$TMPDIR/vornrun-XXXXXX", "The private copy of a program read from standard input, removed at exit; "
                               "messages call it vornrun.tmp."},
    {nullptr, nullptr},
};

// The codes are strings because a row can also stand for a value the program chooses, as "n" does.
const ManualItem manual_exit_codes[] = {
    {"0", "The program ran to its end, or the listing was written."},
    {"n", "The value given to END n or STOP n."},
    {"1", "A compile error, a run-time error, a break, a fatal stop (such as a graphics mode that cannot "
          "be set), or -pkw."},
    {"255", "An unknown option, any -h form, or a source file that is missing or unreadable."},
    {nullptr, nullptr},
};

// Printed under SEE ALSO. It repeats the forms of the -h row in manual_options, so the two change
// together.
const char manual_reference[] =
    "The whole language reference is built in: vornrun -hx | less shows it, vornrun -h lists its pages "
    "and vornrun -h-command shows the entries about one command.";

namespace {

// Text for the man macros: a backslash is doubled and a line may not start with '.' or '\''.
std::string roff_text(const char* text) {
    // The input must not be null; an empty text gives an empty result. The loop reads the input
    // and appends to out, so the escapes it adds are never escaped again.
    std::string out;
    // Starts as true because most callers place the text at the beginning of an output line. Where
    // one does not, as after ".B ", the extra escape prints nothing and does no harm.
    bool line_start = true;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            // A macro counts only at the start of a line, so the first line break ends the running
            // text before .PP opens the paragraph. The text after it is at a line start again:
            // "a", a line break and ".b" come out as "a", ".PP" and "\&.b".
            out += "\n.PP\n";
            line_start = true;
            continue;
        }
        // The zero-width "\&" moves the dot or apostrophe away from the first column; without it
        // roff would take the line as a request and the words would vanish from the page.
        if (line_start && (*p == '.' || *p == '\'')) out += "\\&";
        // "\e" prints the escape character itself. "\-" gives a real minus sign, so that an option
        // such as -pkw, written as "\-pkw", can be copied from the page and typed; a bare '-' may
        // be set as a hyphen.
        if (*p == '\\') out += "\\e";
        else if (*p == '-') out += "\\-";
        else out += *p;
        line_start = false;
    }
    return out;
}

// Writes one section with a tagged paragraph per row: .TP takes the next line, the bold name, as
// the tag and the text after it as the indented body. Every row with a name needs a text as well,
// since roff_text reads it without a check.
void write_items(void (*out)(const char*), const char* title, const ManualItem* items) {
    out((std::string(".SH ") + title + "\n").c_str());
    // The row with a null name ends the table. A table without it would be read beyond its end.
    for (const ManualItem* item = items; item->name; ++item) {
        out(".TP\n.B ");
        // The string is a temporary that lives only until the call returns, so out must use or
        // copy the characters at once and not keep the pointer.
        out(roff_text(item->name).c_str());
        out("\n");
        out(roff_text(item->text).c_str());
        out("\n");
    }
}

}  // namespace

// The order of the calls is the order of the page. out gets fragments, often less than a line, and
// must add nothing between them: a line break after ".B " would part the macro from its argument.
void manual_write_roff(void (*out)(const char* text)) {
    out(".TH VORNRUN 1 \"\" \"Vornic\" \"User Commands\"\n");
    // The form "name \- description" on one line is what the whatis and apropos indexes read from
    // a manual page.
    out(".SH NAME\nvornrun \\- ");
    out(roff_text(manual_summary).c_str());
    out("\n.SH SYNOPSIS\n.B vornrun\n");
    // sizeof counts the ending zero byte, so it is 7 + 1 = 8 here. That skips the name and the
    // blank after it, and the text goes on at "[options]".
    out(roff_text(manual_synopsis + sizeof "vornrun").c_str());
    out("\n.SH DESCRIPTION\n");
    out(roff_text(manual_overview).c_str());
    out("\n");
    write_items(out, "OPTIONS", manual_options);
    out(".SH HELP PAGES\n");
    // The letter comes from the position in help_categories: index 0 gives -ha and index 8 gives
    // -hi. Reordering the categories therefore changes the letters shown, and index 23 would give
    // -hx, which stands for the whole reference.
    for (int i = 0; i < HELP_CATEGORY_COUNT; i++) {
        out(".TP\n.B \\-h");
        // out takes a zero-terminated text, so the single letter is wrapped in a string of length
        // 1.
        out(std::string(1, static_cast<char>('a' + i)).c_str());
        out("\n");
        out(roff_text(help_categories[i].title).c_str());
        out("\n");
    }
    // Written by hand because the whole reference is not a row of help_categories; its text is
    // already in roff form.
    out(".TP\n.B \\-hx\nThe whole reference.\n");
    write_items(out, "ENVIRONMENT", manual_environment);
    write_items(out, "FILES", manual_files);
    write_items(out, "EXIT STATUS", manual_exit_codes);
    out(".SH SEE ALSO\n");
    out(roff_text(manual_reference).c_str());
    out("\n");
}
