REM the LIKE operator on strings, numbers and arrays
PRINT "Hello" LIKE "*[oO]"; "Hello" LIKE "He??o"; "Hello" LIKE "hello"; "Hello" LIKE "[Hh]*"; "" LIKE "*"; "" LIKE "?"
PRINT 123 LIKE "1*"; [ "ab", "ac" ] LIKE "a?"; ["ab", "b"] LIKE "a*"
PRINT "a*" LIKE "a\*"; "ab" LIKE "a\*"; "x" LIKE "[a"
