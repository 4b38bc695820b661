DIM A(3), BINT 
DIM E(3)
FUNC GROW
  REDIM E(5000)
  GROW = ","
END
SPRINT E(1); "a"; GROW(); "b";
S = "2‘Œ"
SINPUT S; E(2), G,,,,,,,,,,,,,,,,,,,,,,,,,; GROW(); "b";,bcabcabcabcabcabcWHIa,L,,E,,,,,; E(2); "Ø"; 