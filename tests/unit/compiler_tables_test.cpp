/*
 * Checks the lookups between the words of the language and their numeric codes, in both
 * directions. Small case tables fix the edge cases of spelling, and the loops then feed the rows
 * of several tables back through their own lookup functions. Keyword and function lookups may edit
 * the caller's text, so these words are first copied into a writable buffer that is inspected
 * afterwards. The last test goes through the 256 byte codes and decides which of them end an
 * expression.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "compiler/keywords.h"

namespace {

struct DollarCase {
    const char* word;
    int32_t code;
    const char* left;  // what the caller's buffer holds afterwards
};

// A trailing $ is cut from the buffer when the lookup succeeds, so "LEFT$" gives 529 and leaves
// "LEFT". A failed lookup leaves the text as it was, as "ABC$" and "LEFT$$" show. Matching is
// case-sensitive, and a leading $ belongs to the name, as in "$i32".
TEST(KeywordLookup, DollarRuleOfKeywordsAndFunctions) {
    const DollarCase functions[] = {
        {"LEFT$", 529, "LEFT"}, {"LEFT", 529, "LEFT"}, {"CHR$", 514, "CHR"},
        {"ABC$", -1, "ABC$"},   {"$", -1, "$"},        {"", -1, ""},
        {"left$", -1, "left$"}, {"LEFT$$", -1, "LEFT$$"},
    };
    for (const auto& c : functions) {
        char buffer[32];
        strcpy(buffer, c.word);
        EXPECT_EQ(function_code(buffer), c.code) << c.word;
        EXPECT_STREQ(buffer, c.left) << c.word;
    }
    const DollarCase keywords[] = {
        {"PRINT$", BC_PRINT, "PRINT"}, {"ABC$", -1, "ABC$"}, {"INPUT", BC_INPUT, "INPUT"},
        {"$i32", BC_I32, "$i32"},      {"$I32", -1, "$I32"}, {"print", -1, "print"},
    };
    for (const auto& c : keywords) {
        char buffer[32];
        strcpy(buffer, c.word);
        EXPECT_EQ(keyword_code(buffer), c.code) << c.word;
        EXPECT_STREQ(buffer, c.left) << c.word;
    }
}

TEST(KeywordLookup, OtherTablesHaveNoDollarRule) {
    EXPECT_EQ(procedure_code("CLS"), BC_P_CLS);
    EXPECT_EQ(procedure_code("CLS$"), -1);
    EXPECT_EQ(procedure_code("ENV"), 259);
    EXPECT_EQ(special_code("FOR"), BC_FORSEP);
    EXPECT_EQ(special_code("DEF"), BC_FUNCSEP);
    EXPECT_EQ(special_code("USE"), BC_USE);
    EXPECT_EQ(special_code("TO$"), -1);
    // An operator code packs two values: the operator group times 256 plus a sub-code, so XNOR is
    // 4 * 256 + 72 = 1096.
    EXPECT_EQ(operator_code("XNOR"), 4 * 256 + 72);
    EXPECT_EQ(operator_code("NOR"), 4 * 256 + 71);
    EXPECT_EQ(operator_code("NOT"), BC_UNR * 256 + '!');
    EXPECT_EQ(operator_code("LIKE"), BC_CMP * 256 + 'W');
    EXPECT_EQ(operator_code("MOD"), BC_MUL * 256 + 'M');
    EXPECT_EQ(operator_code("AND$"), -1);
}

TEST(KeywordLookup, AliasesGiveTheSameCode) {
    char a[16] = "DEF", b[16] = "ELSEIF", c[16] = "FI", d[16] = "LOWER$", e[16] = "RUN";
    EXPECT_EQ(keyword_code(a), BC_FUNC);
    EXPECT_EQ(keyword_code(b), BC_ELIF);
    EXPECT_EQ(keyword_code(c), BC_ENDIF);
    EXPECT_EQ(function_code(d), BC_F_LCASE);
    EXPECT_EQ(function_code(e), 537);
}

// Several words can share one code, and the name given back is the one in the first row. An
// unlisted code returns 0 and still fills the buffer with the number in parentheses, such as
// "(200)". Keyword code 256 + 37 yields PRINT.
TEST(KeywordNames, FirstRowWithTheCode) {
    struct Case {
        int (*lookup)(int32_t, char*);
        int32_t code;
        int found;
        const char* name;
    };
    auto keyword = [](int32_t code, char* buffer) { return keyword_name(code, buffer); };
    const Case cases[] = {
        {keyword, 51, 1, "ELIF"},         {keyword, 28, 1, "FUNC"},
        {keyword, 52, 1, "ENDIF"},        {keyword, 200, 0, "(200)"},
        {keyword, 1, 1, "$i32"},          {keyword, 256 + 37, 1, "PRINT"},
        {keyword, BC_EOC, 0, "(15)"},     {function_name, 537, 1, "RUN"},
        {function_name, 634, 0, "(634)"}, {function_name, 542, 1, "RINSTR"},
        {function_name, 518, 1, "LCASE"}, {function_name, 620, 1, "TXTW"},
        {function_name, -5, 0, "(-5)"},   {procedure_name, 259, 1, "ENVIRON"},
        {procedure_name, 258, 0, "(258)"}, {procedure_name, 312, 1, "DIRWALK"},
    };
    for (const auto& c : cases) {
        char buffer[KEYWORD_NAME_MAX];
        EXPECT_EQ(c.lookup(c.code, buffer), c.found) << c.code;
        EXPECT_STREQ(buffer, c.name) << c.code;
    }
}

// Every row is found again by its own name, and the name of its code is the first row
// with that code.
TEST(KeywordTables, RoundTripInTableOrder) {
    int32_t n = 0;
    const KeywordRow* rows = function_table(&n);
    ASSERT_EQ(n, 134);
    EXPECT_STREQ(rows[0].name, "ASC");
    EXPECT_STREQ(rows[n - 1].name, "CHOP");
    std::set<int32_t> seen;
    for (int32_t i = 0; i < n; ++i) {
        char buffer[KEYWORD_NAME_MAX];
        strcpy(buffer, rows[i].name);
        EXPECT_EQ(function_code(buffer), rows[i].code) << rows[i].name;
        function_name(rows[i].code, buffer);
        // The insertion succeeds for the first row with a code, so alias rows must be found by
        // their own name but need not get that name back.
        if (seen.insert(rows[i].code).second) {
            EXPECT_STREQ(buffer, rows[i].name);
        }
    }
    // The range holds 125 codes, less one is 124; the other 10 of the 134 rows are therefore
    // aliases.
    EXPECT_EQ(seen.size(), 124u);  // 512..636 without 634

    rows = procedure_table(&n);
    ASSERT_EQ(n, 57);
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(procedure_code(rows[i].name), rows[i].code);

    rows = keyword_table(&n);
    ASSERT_EQ(n, 84);
    EXPECT_STREQ(rows[61].name, "OPTION");
    EXPECT_STREQ(rows[62].name, "$i32");
    for (int32_t i = 0; i < n; ++i) {
        char buffer[KEYWORD_NAME_MAX];
        strcpy(buffer, rows[i].name);
        EXPECT_EQ(keyword_code(buffer), rows[i].code) << rows[i].name;
    }

    rows = special_table(&n);
    ASSERT_EQ(n, 21);
    EXPECT_STREQ(rows[20].name, "USE");
    rows = operator_table(&n);
    ASSERT_EQ(n, 15);
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(operator_code(rows[i].name), rows[i].code * 256 + rows[i].sub);
}

TEST(KeywordTables, ExpressionTerminators) {
    const int ends[] = {BC_EOC,   BC_TLN,    BC_SEP,       BC_FILLED, BC_COLOR, BC_USE,
                        BC_TO,    BC_FORIN,  BC_STEP,      BC_FORSEP, BC_INPUTSEP, BC_INPUT,
                        BC_OUTPUT, BC_APPENDSEP, BC_AS,    BC_USING,  BC_THEN,  BC_DO};
    std::set<int> expected(std::begin(ends), std::end(ends));
    // Codes outside the list are checked as well, so a terminator added to the table but not to
    // the list fails here.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(bc_is_terminator[code], expected.count(code) == 1) << code;
    EXPECT_FALSE(bc_is_terminator(BC_RPR));
    EXPECT_FALSE(bc_is_terminator(BC_VAR));
}

}  // namespace
