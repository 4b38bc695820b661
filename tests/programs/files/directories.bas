REM CHDIR, MKDIR and RMDIR raise the system's error; CWD follows every change of directory
START = CWD
PRINT RIGHT(START, 1)
MKDIR "d1"
MKDIR "d1/d2"
CHDIR "d1/d2"
PRINT MID(CWD, LEN(START) + 1)
CHDIR "../.."
PRINT CWD = START
RMDIR "d1/d2"
PRINT ISDIR("d1/d2"); ISDIR("d1")
MKDIR "d1/x"
RMDIR "d1"
