REM an element out of range in a fast IF condition and a WHILE condition
DIM A(3)
I = 0
WHILE I < 10
  I = I + 1
  IF A(I) > 0 THEN
    PRINT "never"
  ENDIF
WEND
