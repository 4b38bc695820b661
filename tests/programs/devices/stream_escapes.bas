E = CHR(27)
PRINT "ab" + E + "[31mcd" + E + "[0m"; XPOS
PRINT "x" + E + "[20G"; XPOS; E + "[1;31m"
PRINT "a" + CHR(9) + "b"; XPOS
PRINT CHR(7) + E + "[80m" + E + "[123G" + E + "x"
PRINT "ab"; E; "[5G"; XPOS
PRINT YPOS
