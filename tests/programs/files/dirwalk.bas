REM DIRWALK: depth first, each directory before its contents, names in byte order
FUNC SHOW(P)
  PRINT P
  SHOW = 0
END
FUNC COUNT(P)
  N = N + 1
  COUNT = 0
END
RUN "mkdir -p t/b/c t/a && touch t/z.bas t/b/x.bas t/b/c/y.txt t/.dot && ln -s .. t/b/up && ln -s ../a t/b/c/toa"
DIRWALK "t" USE SHOW(X)
PRINT "--"
DIRWALK "t/", "*.bas" USE SHOW(X)
PRINT "--"
DIRWALK "t"
N = 0
DIRWALK "t", "*" USE COUNT(X)
PRINT N; X
DIRWALK "none" USE SHOW(X)
