REM POINT with one number reads the pen; PEN answers 0 without a mouse.
PSET 123, 45
PRINT POINT(0); POINT(1)
PRINT PEN(10); PEN(0)
PEN ON
PRINT PEN(0); PEN(1); PEN(10); PEN(12); PEN(99); PEN(-1)
PEN OFF
PRINT PEN(11)
PRINT POINT(2)
