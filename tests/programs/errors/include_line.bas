REM a run-time error in an included file names that file and its own line
#INC:"lib/util.bas"
SHARE 4
SHARE 0
