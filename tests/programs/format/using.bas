PRINT USING "Total ###,##0 of \ \"; 1234; "bytes"
PRINT USING "##"; 1; 2; 3
PRINT USING "(#.#)"; 1.25, 2.5
PRINT USING; 7
PRINT USING "<&> _# ##"; "a"; 5; "b"; 6
PRINT USING "! "; "xyz"; "uvw";
PRINT "|"
SPRINT S; USING "[###]"; 42
PRINT S; "|"
SPRINT S; USING "#.00 "; 1.006; 2
PRINT S; "|"
PRINT USING "A+##B"; -3
