ZERO = 0
PRINT IF(1, "yes", 1 / ZERO); " "; IFF(0, 1 / ZERO, "no"); " "; IF(2 > 1, 10, 20) + 1; " "; IF("", "t", "f")
PRINT RGB(255, 0, 0); " "; RGBF(1, 0, 0); " "; RGBF(0.5, 0.5, 0.5); " "; RGB(1.9, 2, 3); " "; RGB(0, 0, 0)
RANDOMIZE 7
A = RND
B = RND
RANDOMIZE 7
PRINT (A = RND); " "; (B = RND); " "; (A <> B)
OK = 1
FOR I = 1 TO 200
  R = RND
  IF R < 0 OR R >= 1 THEN OK = 0
NEXT
PRINT OK
PRINT PROGLINE
PRINT IF(1, "a", MAX(1, 1 / ZERO)); " "; IF(0, MAX(1, 1 / ZERO), 3); " "; IF(ZERO, [1, 2], [3, 4])
RANDOMIZE
R = RND
PRINT (R >= 0 AND R < 1)
PRINT FRE(0) > 0; " "; FRE(-1) > 0; " "; FRE(-2) > 0; " "; FRE(5)
