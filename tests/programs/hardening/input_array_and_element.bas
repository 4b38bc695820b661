REM INPUT gives each variable of its list a value in turn: an element written before its whole
REM array is replaced goes with it, an element listed after its whole array would be gone.
DIM E(3)
S = "1,2"
SINPUT S; E(2), E
PRINT E
DIM F(3)
SINPUT S; F, F(2)
PRINT "never"
