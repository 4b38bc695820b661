// The wildcard matcher shared by the LIKE operator and the name filters of FILES() and DIRWALK.
#pragma once

// Results of like_match: 0 for a match, a negative code telling why the text does not match.
enum : int {
    LM_MATCH = 0,        // the whole text matches the whole pattern
    LM_LITERAL = -1,     // a literal character of the pattern differs from the text
    LM_BADPATTERN = -2,  // a set or escape cut off, an empty set, a range without an end
    LM_SET = -3,         // a character outside a set, or inside a negated set
    LM_SHORT = -4,       // the text ended before the pattern
    LM_LONG = -5,        // the pattern ended before the text
};

// Matches all of text against all of pattern, byte by byte and case-sensitively.
int like_match(const char* pattern, const char* text);

// 1 when text passes the filter: a null or empty pattern and "*" pass everything.
int wildcard_match(const char* pattern, const char* text);

// Makes wildcard_match the matcher of the LIKE operator.
void like_register();
