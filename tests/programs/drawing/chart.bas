REM CHART without ruler and marks: bar and point geometry; empty, single and equal values.
#INC: probe.inc
CHART BARCHART, [1, 2, 3, 4], 0, 0, 100, 400, 400
PROBE "bars in colours 0, 1, 2, 3"
DATA 50, 400, 0, 50, 399, 15, 150, 350, 1, 100, 300, 1, 198, 300, 1, 199, 350, 15, 150, 299, 15
DATA 250, 250, 2, 250, 199, 15, 399, 100, 3, 350, 99, 15, 400, 200, 15, -1
CHART LINECHART, [0, 10, 0], 0, 400, 0, 600, 100
PROBE "line chart"
DATA 400, 100, 0, 500, 0, 0, 450, 50, 0, 550, 50, 0, 600, 100, 0, 500, 50, 15, 450, 40, 15, -1
DIM E(-1)
CHART BARCHART, E
CHART LINECHART, [5], 1, 420, 420, 470, 470
CHART BARCHART, ["2", 2], 0, 420, 420, 620, 470
PROBE "equal values lie on the bottom"
DATA 450, 470, 0, 550, 470, 1, 550, 469, 15, -1
REPORT
