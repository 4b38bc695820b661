REM report.bas - a monthly sales report with PRINT USING and date arithmetic.
REM The figures come from the DATA lines at the end; the dates are fixed so the
REM report is the same on every run.
START = JULIAN("1/3/2026")
PRINT "Sales report for "; DATEFMT("MMMM YYYY", START)
PRINT "Printed "; DATEFMT("DDDD, D MMMM YYYY", START + 31)
PRINT
PRINT "Day        Date          Units       Amount"
PRINT "---------  ----------  -------  -----------"
TOTAL = 0 : UNITS = 0 : BEST = 0 : BESTDAY = 0
READ N
FOR I = 1 TO N
  READ OFFSET, QTY, PRICE
  D = START + OFFSET
  AMOUNT = QTY * PRICE
  PRINT USING "\       \  \        \  ##,###  ###,##0.00"; DATEFMT("DDDD", D); DATEFMT("DD/MM/YYYY", D); QTY; AMOUNT
  TOTAL += AMOUNT : UNITS += QTY
  IF AMOUNT > BEST THEN BEST = AMOUNT : BESTDAY = D
NEXT
PRINT "                        -------  -----------"
PRINT USING "Total                   ##,###  ###,##0.00"; UNITS; TOTAL
PRINT USING "Average per sale                ###,##0.00"; TOTAL / N
PRINT
PRINT "Best day: "; DATEFMT("DDDD D MMMM", BESTDAY); " with "; FORMAT("#,##0.00", BEST)
PRINT "Days in the month: "; JULIAN("1/4/2026") - START
DATA 6
DATA 0, 12, 19.99
DATA 2, 140, 4.5
DATA 6, 3, 249
DATA 13, 1250, 0.8
DATA 20, 48, 12.25
DATA 30, 7, 99.9
