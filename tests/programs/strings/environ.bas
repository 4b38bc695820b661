REM ENVIRON sets a variable that ENVIRON() and commands started by RUN() see
ENVIRON "VN_STRLIB_TEST=hello there"
PRINT "[" + ENVIRON("VN_STRLIB_TEST") + "]"
PRINT "[" + ENV$("VN_STRLIB_NOT_SET_ANYWHERE") + "]"
PRINT RUN("echo $VN_STRLIB_TEST");
ENV "VN_STRLIB_TEST=changed"
PRINT ENVIRON("VN_STRLIB_TEST")
PRINT LEN(RUN("yes x | head -c 70000"))
PRINT "[" + RUN("true") + "]"
