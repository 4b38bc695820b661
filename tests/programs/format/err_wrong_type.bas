PRINT USING "##"; "x"
