#inc:greetlib
OPTION PREDEF COMMAND from   the source
GREET COMMAND
