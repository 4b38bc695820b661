REM library.bas - a small book catalogue kept in nested arrays:
REM each book is [title, author, year, [tags...]]. SORT orders it, SEARCH finds in it.
BOOKS = []
SUB ADD_BOOK(T, A, Y, TAGS)
  BOOKS << [T, A, Y, TAGS]
END
ADD_BOOK "The Silent Harbour", "M. Okafor", 1998, ["sea", "mystery"]
ADD_BOOK "Numbers for Everyone", "L. Varga", 2011, ["maths"]
ADD_BOOK "A Winter of Lanterns", "R. Sato", 1987, ["history", "winter"]
ADD_BOOK "Gardens of Stone", "E. Lindqvist", 2004, ["travel", "history"]
ADD_BOOK "The Clockmaker's Daughter", "P. Adeyemi", 2019, ["mystery"]

SUB SHOW(TITLE)
  PRINT TITLE
  FOR B IN BOOKS
    PRINT USING "  & (####) by &"; B(0); B(2); B(1)
  NEXT
END

PRINT "The catalogue holds "; LEN(BOOKS); " books."
SORT BOOKS USE x(2) - y(2)
SHOW "By year:"
SORT BOOKS USE (x(0) > y(0)) - (x(0) < y(0))
SHOW "By title:"

REM SEARCH gives the index of the first element for which the USE expression is 0.
SEARCH BOOKS, "R. Sato", I USE x(1) <> y
JOIN BOOKS(I)(3), ", ", TAGS
PRINT "R. Sato wrote "; BOOKS(I)(0); ", tagged "; TAGS
SEARCH BOOKS, 2000, I USE x(2) < y
PRINT "First title (by title order) from 2000 on: "; BOOKS(I)(0)
SEARCH BOOKS, "poetry", I USE NOT ("poetry" IN x(3))
IF I < 0 THEN PRINT "No book is tagged poetry."

REM Count the tags, keeping [tag, count] pairs in a sorted list.
COUNTS = []
FOR B IN BOOKS
  FOR T IN B(3)
    SEARCH COUNTS, T, I USE x(0) <> y
    IF I < 0 THEN COUNTS << [T, 1] ELSE COUNTS(I)(1) = COUNTS(I)(1) + 1
  NEXT
NEXT
REM most used first, equal counts in alphabetical order
SORT COUNTS USE (y(1) - x(1)) * 2 + (x(0) > y(0)) - (x(0) < y(0))
PRINT "Tags:";
FOR C IN COUNTS
  PRINT " "; C(0); "="; C(1);
NEXT
PRINT
