REM integer division, MOD and MDL
PRINT 7 \ 2; " "; -7 \ 2; " "; 7.9 \ 2
PRINT 7 MOD -2; " "; -7 MOD 2; " "; 5.5 % 2
PRINT 7 MDL 3; " "; -7 MDL 3; " "; 7 MDL -3; " "; -4 MDL 2; " "; 0 MDL -3
REM bitwise and logical words
PRINT 5 EQV 3; " "; 5 IMP 3; " "; 5 XNOR 3; " "; 5 NOR 3; " "; 2 AND 4; " "; 2 BAND 4
PRINT 6 BOR 1; " "; 6 XOR 3; " "; 6 NAND 3; " "; ~5; " "; NOT 0; " "; NOT 7
REM comparisons
PRINT 1 < 2; 2 <= 2; 3 > 4; 3 >= 4; 1 <> 1; "b" > "a"; "abc" = "abc"
REM IN
PRINT "cd" IN "abcde"; "" IN "abc"; 12 IN "341256"; 11 IN 11; 1 IN [2, 3]; 3 IN [2, 3]
REM strings and numbers
PRINT "10" - "3"; " "; "12" + 3; " "; "12a" + 3; " "; 3 + "x"; " "; "" + 5
PRINT 2 ^ 10; " "; -2 ^ 2; " "; 2 * 3; " "; 7 / 2
