REM Vornic demo: a few things the interpreter can do
PRINT "Hello from Vornic!"
PRINT
SUB BANNER(T)
  PRINT "--- "; T; " ---"
END
FUNC SQUARE(N) = N * N

BANNER "Squares"
FOR I = 1 TO 5
  PRINT I; " squared is "; SQUARE(I)
NEXT

BANNER "Arrays"
DIM A(4)
FOR I = 0 TO 4 : A(I) = 10 - I * 2 : NEXT
S = 0
FOR V IN A
  S += V
NEXT
PRINT "sum of "; A; " is "; S

BANNER "Decisions"
N = 7
IF N MOD 2 = 0 THEN
  PRINT N; " is even"
ELSE
  PRINT N; " is odd"
ENDIF
K = 0
WHILE K < 3 DO K ++
PRINT "counted to "; K
