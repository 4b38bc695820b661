// The texts that the usage screen (-h) and the manual page share, so the two cannot drift.
#pragma once

struct ManualItem {
    const char* name;  // an option, a variable, a file or an exit code as the user writes it
    const char* text;  // one or more sentences; '\n' starts a new paragraph in the manual page
    const char* usage = nullptr;  // options: the line of the usage screen, when it has one
};

extern const char manual_summary[];   // one line: what vornrun is
extern const char manual_synopsis[];  // the command line
extern const char manual_overview[];  // a short overview of the language
extern const ManualItem manual_options[];
extern const ManualItem manual_environment[];
extern const ManualItem manual_files[];
extern const ManualItem manual_exit_codes[];
extern const char manual_reference[];  // where the full reference is

// Writes the manual page in the man macro language.
void manual_write_roff(void (*out)(const char* text));
