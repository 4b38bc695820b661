/*
 * Answers the -h option from static reference texts. The option's third character picks a category
 * page, the whole text, a search for one keyword, or the usage screen. A search runs over all
 * categories joined into one cached string and finds entries by their layout alone: a name at the
 * start of a line, ended by the next underscore rule or ">>" heading. The version lines go to
 * standard error, so the page itself can be piped.
 */
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "compiler/keywords.h"
#include "front/front.h"
#include "front/help.h"
#include "front/manual.h"

// The position is the page letter, so 'f' - 'a' = 5 gives "Graphics & Sound"; moving a row changes
// the letters. A row too few would leave null pointers that the usage screen and the joined text
// then read.
const HelpCategory help_categories[HELP_CATEGORY_COUNT] = {
    {"About language (generic nots, operators, etc)", help_text_about},
    {"Basic commands", help_text_basic},
    {"Strings", help_text_strings},
    {"Mathematics", help_text_math},
    {"Files and VFS", help_text_files},
    {"Graphics & Sound", help_text_graphics},
    {"System", help_text_system},
    {"Miscellaneous", help_text_misc},
    {"Console", help_text_console},
};

namespace {

constexpr const char* CREDITS =
    "Vornic is a BASIC interpreter for small machines and scripts: it compiles\n"
    "a whole source file to byte-code in memory, then runs it. Written by the\n"
    "Vornic developers; free software: use it, change it and pass it on.\n"
    "\n"
    "The words after the source file are the program parameters, joined into\n"
    "COMMAND; options are still recognised among them, so parameters that begin\n"
    "with '-' go after '--' (vornrun prog.bas -- -v). A script of its own starts\n"
    "with the line #!/usr/bin/env -S vornrun -q\n";

constexpr const char* SEPARATOR_72 =
    "________________________________________________________________________";
// Shorter than the rules in the texts, so strstr stops at a rule's first underscore and none of
// the rule is printed.
constexpr const char* UNDERSCORES_30 = "______________________________";

// What may follow a name for it to count as whole: "TO" must not match a line that starts with
// "TOP", but "LEFT(" is still LEFT.
bool entry_boundary(char c) {
    return c == '\r' || c == '\n' || c == '(' || c == '[' || c == ' ' || c == '\t' || c == 0;
}

// Prints every entry found with one pattern; the pattern's first character is not part of the entry.
int search_pass(const char* text, const std::string& pattern, bool second_pass) {
    int found = 0;
    const char* from = text;
    while (const char* hit = strstr(from, pattern.c_str())) {
        // Steps one byte past the hit, not past the entry, so several entries of the same name are
        // all found.
        from = hit + 1;
        if (!entry_boundary(hit[pattern.size()])) continue;
        const char* start = hit + 1;
        const char* end = start + strlen(start);
        // The entry ends at the nearer of the next heading and the next rule, or at the end of the
        // text when neither follows.
        const char* header = strstr(start, ">>");
        const char* rule = strstr(start, UNDERSCORES_30);
        if (header && header < end) end = header;
        if (rule && rule < end) end = rule;
        fputs(SEPARATOR_72, stdout);
        // In the first pass the entry still starts with its own two line feeds; the second pass
        // starts at the name, so they are added here.
        if (second_pass) fputs("\n\n", stdout);
        printf("%.*s\n", (int)(end - start), start);
        found++;
    }
    return found;
}

void usage_print() {
    printf("%s\n", CREDITS);
    printf("usage: %s\n", manual_synopsis);
    for (const ManualItem* option = manual_options; option->name; ++option)
        if (option->usage) fputs(option->usage, stdout);
    printf("\twhere <page>:\n");
    for (int i = 0; i < HELP_CATEGORY_COUNT; i++) printf("\t%c\t%s\n", 'a' + i, help_categories[i].title);
    printf("\t%c\t%s\n", 'x', "The whole help-file");
    printf("\nExamples:\n\tvornrun -hf | less\n\tvornrun -h-input\n\tvornrun -hx | grep -C4 SPRINT\n");
}

}  // namespace

const char* help_whole_text() {
    static std::string whole;
    if (whole.empty())
        for (const HelpCategory& category : help_categories) whole += category.text;
    return whole.c_str();
}

int help_search(const char* text, const char* command) {
    int found = search_pass(text, std::string("_\n\n") + command, false);
    // Names stacked under another, such as % below MOD, have no rule and blank line before them;
    // the looser pattern is tried only when the strict one finds nothing.
    if (found == 0) found = search_pass(text, std::string("\n") + command, true);
    return found;
}

int help_show(const char* argument) {
    fprintf(stderr, "Vornic version %s - kw:%d, pc:%d, fc:%d, ae:%d\n", VN_VERSION_TEXT,
            KW_VERSION_KEYWORDS, KW_VERSION_PROCEDURES, KW_VERSION_FUNCTIONS, KW_VERSION_ARRAY_ELEMENTS);
    fprintf(stderr, "%s\n\n", VN_WEB_ADDRESS);
    // "-hf" gives 'f' and "-h-input" gives '-', with the word from offset 3; a bare "-h" gives 0
    // and so the usage screen.
    char page = argument[0] && argument[1] ? argument[2] : 0;
    if (page >= 'a' && page < 'a' + HELP_CATEGORY_COUNT) {
        printf("%s\n", help_categories[page - 'a'].text);
    } else if (page == 'x') {
        printf("%s\n", help_whole_text());
    } else if (page == '-') {
        std::string command(argument + 3);
        // Entry names are stored in capitals and strstr minds case, so "input" has to become
        // "INPUT".
        for (char& c : command) c = (char)toupper((unsigned char)c);
        printf("* Vornic help pages: %s\n", command.c_str());
        if (help_search(help_whole_text(), command.c_str()) == 0) printf("%s: not found\n", command.c_str());
    } else {
        usage_print();
    }
    fflush(stdout);
    return 255;
}
