REM the delimiter of JOIN must be a text, never an array
A = [1, 2]
JOIN A, A, S
PRINT S
