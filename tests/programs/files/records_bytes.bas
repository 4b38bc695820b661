REM WRITE # lays every value out byte for byte: "$", 1, type, 0, size (little-endian), body
SUB DUMP(NAME)
  OPEN NAME FOR OUTPUT AS #1
  WRITE #1; V
  CLOSE #1
  PRINT RUN("od -An -tx1 -v " + NAME);
END
V = 5
DUMP "int.bin"
V = -2
DUMP "neg.bin"
V = "Hi"
DUMP "str.bin"
V = ""
DUMP "empty.bin"
V = 1.5
DUMP "real.bin"
DIM A(2)
A(0) = 1
A(1) = 2
A(2) = 3
V = A
DUMP "arr.bin"
DIM M(-1 TO 0, 2 TO 2)
M(-1, 2) = "a"
V = M
DUMP "mat.bin"
DIM N(0)
N(0) = A
V = N
DUMP "nest.bin"
V = FILES("*.none")
DUMP "none.bin"
