REM Name-level statements and functions: KILL, RENAME, COPY, CHMOD, directories, FILES, tests
SUB MAKE(NAME, BODY)
  OPEN NAME FOR OUTPUT AS #1
  PRINT #1, BODY;
  CLOSE #1
END
MKDIR "w"
CHDIR "w"
PRINT RIGHT(CWD, 3)
MAKE "a.txt", "0123456789"
MAKE "b.bas", ""
MAKE "c.txt", STRING(1024, "x")
MAKE ".hidden", "h"
MKDIR "sub"
PRINT FILES(); FILES("*.txt"); FILES("*.none"); LEN(FILES("*.none"))
PRINT FILES("sub/"); FILES("./*.bas"); FILES("nowhere/*")
COPY "a.txt", "a2.txt"
COPY "c.txt", "c2.txt"
COPY "b.bas", "b2.bas"
PRINT LEN(FILES("a2.txt")); " "; RUN("wc -c a2.txt c2.txt b2.bas | head -3");
CHMOD "a.txt", 4194722
PRINT ACCESS("a.txt"); " "; ACCESS("a.txt") - 32768
COPY "a.txt", "p.txt"
PRINT ACCESS("p.txt")
COPY "a.txt", "a.txt"
COPY "a.txt", "./a.txt"
TLOAD "a.txt", T, 1
PRINT T
MAKE "c2.txt", "longer text than before"
COPY "a.txt", "c2.txt"
TLOAD "c2.txt", T, 1
PRINT T
RENAME "a2.txt", "sub/moved.txt"
PRINT EXIST("a2.txt"); EXIST("sub/moved.txt"); FILES("sub/")
RENAME "p.txt", "p.txt"
PRINT EXIST("p.txt")
PRINT ISFILE("a.txt"); ISDIR("a.txt"); ISDIR("."); ISDIR("sub"); ISFILE("none"); EXIST("none"); ACCESS("none")
PRINT EXIST(12); ISFILE("sub/moved.txt")
RUN "ln -s a.txt link.txt && ln -s gone dangling && ln -s sub sublink"
PRINT ISLINK("link.txt"); ISFILE("link.txt"); ISLINK("a.txt"); ISLINK("dangling"); ISFILE("dangling"); EXIST("dangling")
PRINT ISLINK("sublink"); ISDIR("sublink")
KILL "dangling"
KILL "link.txt"
KILL "none"
PRINT FILES("*link*"); EXIST("a.txt"); ISDIR("sub")
REM KILL never removes a directory
KILL "sub"
