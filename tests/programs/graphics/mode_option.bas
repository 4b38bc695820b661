REM The screen size, BPP and the text metrics of the mode in use.
PRINT XMAX; " "; YMAX; " "; BPP; " "; TXTW("abc"); " "; TXTH("abc")
PSET XMAX, YMAX, 4
PSET XMAX + 1, YMAX, 4
PRINT POINT(XMAX, YMAX); " "; POINT(XMAX + 1, YMAX)
