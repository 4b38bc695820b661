REM an index out of range inside a fast statement
DIM A(3)
FOR I = 0 TO 5
  A(I) = I * I
NEXT I
