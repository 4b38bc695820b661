REM Both chart kinds with ruler and marks, side by side.
CHART LINECHART, [12, 250, 31000, 4500, 97, 12000000, 777], 3, 0, 0, 319, 239
CHART BARCHART, [5, -3, 8, 2.5, 0, 7, 7, 1, 6, 4, 9, 3, 5, 8, 2, 6], 3, 320, 0, 639, 239
CHART BARCHART, [3, 1, 4, 1, 5], 1, 0, 240, 319, 479
CHART LINECHART, [3, 1, 4, 1, 5], 2, 320, 240, 639, 479
