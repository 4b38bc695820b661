// The built-in language reference (-h) and the keyword list (-pkw).
#pragma once

struct HelpCategory {
    const char* title;  // shown in the usage screen
    const char* text;   // the category's reference text
};

inline constexpr int HELP_CATEGORY_COUNT = 9;
extern const HelpCategory help_categories[HELP_CATEGORY_COUNT];  // letter = 'a' + position

// The category texts, one per file
extern const char help_text_about[];
extern const char help_text_basic[];
extern const char help_text_strings[];
extern const char help_text_math[];
extern const char help_text_files[];
extern const char help_text_graphics[];
extern const char help_text_system[];
extern const char help_text_misc[];
extern const char help_text_console[];

const char* help_whole_text();               // every category, concatenated in table order
int help_show(const char* argument);         // the -h option; the process exit code (255)
int help_search(const char* text, const char* command);  // entries printed
void keyword_list();                         // the -pkw list to standard output
