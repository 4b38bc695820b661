REM the message names the argument letters of INSTR as its description does
N = INSTR("abc")
