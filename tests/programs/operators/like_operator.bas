REM LIKE matches through the whole-pattern rule: an empty pattern and "*" match anything
PRINT "abc" LIKE ""; " "; "abc" LIKE "*"; " "; "" LIKE "*"; " "; "" LIKE "?"
PRINT "Hello" LIKE "*[oO]"; " "; "Hello" LIKE "He??o"; " "; "Hello" LIKE "hello"; " "; "Hello" LIKE "[Hh]*"
PRINT [12, 15] LIKE "1?"; " "; [12, 25] LIKE "1?"; " "; 125 LIKE "1*5"
