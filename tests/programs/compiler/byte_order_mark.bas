REM a UTF-8 byte-order mark before the first line is skipped
PRINT "first line runs"
