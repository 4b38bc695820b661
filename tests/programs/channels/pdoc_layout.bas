REM The layout of a written document, read back byte by byte from the file itself
T = ""
WHILE LEN(T) < 10000 DO T = T + "Some text of a document, line " + STR(LEN(T)) + CHR(10)
T = LEFT(T, 10000)
OPEN "PDOC:layout" FOR OUTPUT AS #1
PRINT #1, T;
CLOSE #1
REM Byte by byte: a zero byte reads as the empty string
OPEN "layout.pdc" FOR INPUT AS #2
SIZE = LOF(2)
DIM B(SIZE - 1)
FOR I = 0 TO SIZE - 1
  C = INPUT(1, 2)
  IF LEN(C) THEN B(I) = ASC(C)
NEXT
CLOSE #2
FUNC CHARS(P, N)
  LOCAL I, S
  S = ""
  FOR I = P TO P + N - 1
    IF B(I) THEN S = S + CHR(B(I))
  NEXT
  CHARS = S
END
FUNC BE(P, N)
  LOCAL I, V
  V = 0
  FOR I = 1 TO N
    V = V * 256 + B(P + I - 1)
  NEXT
  BE = V
END
PRINT "name: "; CHARS(0, 32)
PRINT "type and creator: "; CHARS(60, 8)
PRINT "same dates:"; BE(36, 4) = BE(40, 4); ", after 2020:"; BE(36, 4) > 3660000000
PRINT "backup, modnum, appinfo, sortinfo, seed, next:"; BE(44, 4); BE(48, 4); BE(52, 4); BE(56, 4); BE(68, 4); BE(72, 4)
PRINT "records:"; BE(76, 2)
FOR R = 0 TO BE(76, 2) - 1
  E = 78 + 8 * R
  PRINT "entry"; R; ": offset"; BE(E, 4); " attribute"; BE(E + 4, 1); " id"; BE(E + 5, 3) - 7307264
NEXT
R0 = BE(78, 4)
PRINT "record 0: compression"; BE(R0, 2); " length"; BE(R0 + 4, 4); " count"; BE(R0 + 8, 2); " size"; BE(R0 + 10, 2); " position"; BE(R0 + 12, 4)
PRINT "compressed:"; SIZE < 10000; ", last record inside the file:"; BE(78 + 24, 4) < SIZE
