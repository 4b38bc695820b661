PRINT USING "[##]"; 1, 2
PRINT USING "literal only"; 3
