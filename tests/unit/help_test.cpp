/*
 * Checks the help from two sides: the reference text must cover the names in the compiler's
 * tables, and the search must pick the right entries out of small texts made for the purpose. Both
 * go through search_captured, which collects what help_search prints and hands back the number of
 * entries found. The table tests need only a count above 0, while the search tests also compare
 * the printed text. Those texts show two passes: entries that begin with the command come first,
 * and other line starts count only if there are none.
 */
#include <gtest/gtest.h>

#include <string>

#include "compiler/keywords.h"
#include "front/help.h"

namespace {

// Runs help_search with standard output captured; the text printed goes to *printed.
int search_captured(const char* text, const char* command, std::string* printed) {
    // The capture has to be ended before returning, since only one can be active at a time.
    testing::internal::CaptureStdout();
    int found = help_search(text, command);
    *printed = testing::internal::GetCapturedStdout();
    return found;
}

// The reference texts underline their titles with 71 underscores, while the search prints its own
// line of 72 before each entry, whatever length the text uses.
const std::string SEP71(71, '_');
const std::string SEP72(72, '_');

// Checks every name of a table: the reference must have an entry (or a syntax line) for it.
void expect_names_documented(const KeywordRow* rows, int32_t count, const char* table) {
    for (int32_t i = 0; i < count; i++) {
        std::string printed;
        int found = search_captured(help_whole_text(), rows[i].name, &printed);
        EXPECT_GT(found, 0) << table << " name without a help entry: " << rows[i].name;
    }
}

}  // namespace

TEST(HelpPages, EveryFunctionHasAnEntry) {
    int32_t count = 0;
    const KeywordRow* rows = function_table(&count);
    // An empty or cut-off table would let the loop pass without checking anything, so a minimum
    // size is required first.
    ASSERT_GT(count, 100);
    expect_names_documented(rows, count, "function");
}

TEST(HelpPages, EveryProcedureHasAnEntry) {
    int32_t count = 0;
    const KeywordRow* rows = procedure_table(&count);
    ASSERT_GT(count, 50);
    expect_names_documented(rows, count, "procedure");
}

TEST(HelpPages, EveryKeywordAndOperatorHasAnEntry) {
    int32_t count = 0;
    const KeywordRow* rows = keyword_table(&count);
    for (int32_t i = 0; i < count; i++) {
        // Names that begin with "$" are exempt from needing an entry.
        if (rows[i].name[0] == '$') continue;
        std::string printed;
        EXPECT_GT(search_captured(help_whole_text(), rows[i].name, &printed), 0) << rows[i].name;
    }
    // The count is set by the table call, so it must be made before the count is read.
    const KeywordRow* specials = special_table(&count);
    expect_names_documented(specials, count, "special");
    const KeywordRow* operators = operator_table(&count);
    expect_names_documented(operators, count, "operator");
}

TEST(HelpPages, CategoryTextsFollowTheLayout) {
    for (const HelpCategory& category : help_categories) {
        std::string text = category.text;
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // test for the prefix: title, separator, empty line.
        EXPECT_EQ(text.rfind(">> " + std::string(category.title) + "\n" + SEP71 + "\n\n", 0), 0u)
            << category.title;
        EXPECT_EQ(text.back(), '\n') << category.title;
    }
}

TEST(HelpSearch, FirstPassPrintsWholeEntriesOnly) {
    // "INPUTS" is refused because a letter follows the command. The entry "INPUT(n)" ends where
    // the ">> Next" header starts, and the last INPUT line is not counted because it follows a
    // header and not a separator.
    const char* text =
        ">> T\n" "_____________________________________\n\n"
        "INPUTS x\n\nnot this one\n" "_____________________________________\n\n"
        "INPUT [prompt;] var\n\nreads a line\n" "_____________________________________\n\n"
        "INPUT(n)\n\nreads keys\n>> Next\n\nINPUT after a header\n";
    std::string printed;
    EXPECT_EQ(search_captured(text, "INPUT", &printed), 2);
    EXPECT_EQ(printed, SEP72 + "\n\nINPUT [prompt;] var\n\nreads a line\n\n" +
                           SEP72 + "\n\nINPUT(n)\n\nreads keys\n\n");
}

TEST(HelpSearch, SecondPassFindsAnyLineStart) {
    // LOWER is the second line of its entry, so only the second pass finds it. Printing starts at
    // the line found, which leaves LCASE out, and stops before the next separator.
    const char* text =
        ">> T\n" "______________________________\n\n"
        "LCASE(s)\nLOWER(s)\n\nlower case\n" "______________________________\n\n"
        "END\n";
    std::string printed;
    EXPECT_EQ(search_captured(text, "LOWER", &printed), 1);
    EXPECT_EQ(printed, SEP72 + "\n\nLOWER(s)\n\nlower case\n\n");
    EXPECT_EQ(search_captured(text, "END", &printed), 1);
    EXPECT_EQ(printed, SEP72 + "\n\nEND\n\n");
}

// The command may be followed by the end of the text, a line end, a blank, a tab or an opening
// bracket. A letter, "," or "$" makes it another word, and case must match.
TEST(HelpSearch, AcceptanceCharacters) {
    struct Case {
        const char* text;
        int found;
    };
    const Case cases[] = {
        {"_\n\nCLS", 1},        {"_\n\nCLS\n", 1},  {"_\n\nCLS\r\n", 1}, {"_\n\nCLS(x)", 1},
        {"_\n\nCLS [x]", 1},    {"_\n\nCLS\tx", 1}, {"_\n\nCLS[x]", 1},  {"_\n\nCLSX", 0},
        {"_\n\nCLS,x", 0},      {"_\n\nCLS$", 0},   {"_\n\ncls", 0},
    };
    for (const Case& c : cases) {
        std::string printed;
        EXPECT_EQ(search_captured(c.text, "CLS", &printed), c.found) << c.text;
    }
}

TEST(HelpSearch, NothingFound) {
    std::string printed;
    EXPECT_EQ(search_captured(help_whole_text(), "NOSUCH", &printed), 0);
    // Without a hit not even the separator line is printed.
    EXPECT_EQ(printed, "");
}
