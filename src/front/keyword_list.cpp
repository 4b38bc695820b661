/*
 * Prints the words of the language to standard output under headings that start with "---", taking
 * remarks and operator signs from fixed text and the rest from the keyword tables.
 */
#include <cstdio>

#include "compiler/keywords.h"
#include "front/help.h"

namespace {

// Names that start with '$' are left out when skip_internal is set, which keyword_list asks for
// only with the generic keywords.
void rows_print(const KeywordRow* rows, int32_t count, bool skip_internal) {
    for (int32_t i = 0; i < count; i++) {
        if (skip_internal && rows[i].name[0] == '$') continue;
        printf("%s\n", rows[i].name);
    }
}

}  // namespace

// One item per line, for the syntax colouring of editors.
void keyword_list() {
    int32_t count = 0;
    printf("--- Remarks:\n");
    printf("'\n");
    printf("REM\n");
    printf("--- Operators:\n");
    printf("() \"\"\n");
    // The doubled percent sign prints as one, because the text is a printf format.
    printf("+ - * / \\ %% ^\n");
    printf("= <= =< >= => <> != !\n");
    printf("&& & || | ~\n");
    // Each table call stores its own row count in count, so the rows must be printed before the
    // next call.
    const KeywordRow* rows = operator_table(&count);
    rows_print(rows, count, false);
    printf("--- Generic Keywords:\n");
    rows = keyword_table(&count);
    rows_print(rows, count, true);
    rows = special_table(&count);
    rows_print(rows, count, false);
    printf("--- Functions:\n");
    rows = function_table(&count);
    rows_print(rows, count, false);
    printf("--- Procedures:\n");
    rows = procedure_table(&count);
    rows_print(rows, count, false);
}
