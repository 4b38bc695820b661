REM crossing, parallel, on one line, touching at an end, apart
INTERSECT 0, 0, 10, 10, 0, 10, 10, 0, T, R
PRINT T, R(0), R(1)
INTERSECT [0, 0], [10, 0], [0, 1], [10, 1], T, RX, RY
PRINT T, RX, RY
INTERSECT [0, 0], [10, 0], [5, 0], [20, 0], T, RX, RY
PRINT T, RX, RY
INTERSECT [0, 0], [10, 10], [10, 10], [20, 0], T, RX, RY
PRINT T, RX, RY
INTERSECT [0, 0], [1, 1], [5, 0], [5, 10], T, RX, RY
PRINT T, RX, RY
REM the second segment's axis gives the exact coordinate
INTERSECT [0, 0], [3, 1], [2, -5], [2, 5], T, RX, RY
PRINT T, RX, RY
REM reversed direction: a negative denominator
INTERSECT [10, 10], [0, 0], [0, 10], [10, 0], T, RX, RY
PRINT T, RX, RY
