/*
 * Contains the manual text for the mathematical functions as constant data in three titled
 * sections: scalar functions and statistics, plane geometry, and matrices with numerical methods.
 * The first entry fixes number sizes, radians and the real return type, so later entries mention
 * only their exceptions. How arrays are passed is a rule that runs through the text: the
 * statistics entries refer back to SUM for it, and LINEQN states it for INVERSE and DETERM too, so
 * moving or rewording those entries affects the others. The last three entries share a pattern in
 * which the function comes after USE and the answer and an error code arrive in variables.
 */
#include "front/help.h"

// A semicolon in PRINT puts nothing between values, so some expected outputs are two results run
// together: 70.5 is MAX 7 then MIN 0.5, 37 is 3 then 7, 1.41420 is the root 1.4142 then errcode 0,
// and 30 is the derivative 3 then errcode 0. STATSPREADP(1, 2, 3, 4) has mean 2.5 and squared
// deviations 2.25, 0.25, 0.25 and 2.25; their sum 5 divided by 4 gives 1.25. The LINEQN result
// checks as 2 * 0.8 + 1.4 = 3 and 0.8 + 3 * 1.4 = 5. Matrix examples name their arrays first,
// since an array written in place gives Type mismatch there.
extern const char help_text_math[] = R"HELP(>> Mathematics
_______________________________________________________________________

Numbers

Integers are signed 32-bit numbers, reals 64-bit floating point
numbers. Angles are in radians. The functions below return reals unless
said otherwise; values outside a function's domain (LOG(0), SQR(-1))
give an infinity or "not a number".

    PRINT LOG(0); " "; SQR(-1)      ' -> -INF NAN
_______________________________________________________________________

COS(x)
SIN(x)
TAN(x)

Cosine, sine and tangent of the angle x.

    PRINT SIN(PI / 2)       ' -> 1
_______________________________________________________________________

ACOS(x)
ASIN(x)
ATAN(x)
ATN(x)

Arc cosine, arc sine and arc tangent; ATN is ATAN.
_______________________________________________________________________

ATAN2(y, x)

The angle of the point x, y: the arc tangent of y / x in the right
quadrant.
_______________________________________________________________________

COSH(x)
SINH(x)
TANH(x)
ACOSH(x)
ASINH(x)
ATANH(x)

Hyperbolic functions and their inverses.
_______________________________________________________________________

SQR(x)

Square root.
_______________________________________________________________________

POW(x, y)

x raised to the power y (as x ^ y).
_______________________________________________________________________

EXP(x)
LOG(x)
LOG10(x)

e to the power x; natural logarithm; base-10 logarithm.
_______________________________________________________________________

ABS(x)

Absolute value (a real).
_______________________________________________________________________

SGN(x)

-1, 0 or 1 by the sign of x (an integer).
_______________________________________________________________________

INT(x)
FIX(x)
FLOOR(x)
CEIL(x)
FRAC(x)

INT drops the fraction (toward zero); FIX rounds away from zero; FLOOR
and CEIL round down and up; FRAC is the fraction with the sign of x.

    PRINT INT(-2.9); " "; FIX(2.1); " "; FIX(-2.1)    ' -> -2 3 -3
    PRINT FLOOR(-2.5); " "; CEIL(2.1); " "; FRAC(-2.5)    ' -> -3 3 -0.5
_______________________________________________________________________

ROUND(x [, decimals])

Rounds x to the number of decimals (0 by default), halves away from
zero.

    PRINT ROUND(3.14159, 2)  ' -> 3.14
    PRINT ROUND(2.5); " "; ROUND(-2.5)    ' -> 3 -3
_______________________________________________________________________

CINT(x)

The integer value of x: a real is truncated toward zero, a string read
as an integer.

    PRINT CINT(2.9) + CINT("12")      ' -> 14
_______________________________________________________________________

CDBL(x)
CREAL(x)

x as a real.
_______________________________________________________________________

DEG(x)
RAD(x)

Radians to degrees, and degrees to radians.
_______________________________________________________________________

MAX(value [, value ...])
MIN(value [, value ...])

The largest or smallest of the values, of any type, keeping its type
(a string is larger than any number). An array variable counts with all
its elements; an array written in place, such as [1, 7, 3], is one value
of its own, so give the array a name first.

    PRINT MAX(3, 8, 4)      ' -> 8
    A = [1, 7, 3]
    PRINT MAX(A); MIN(A, 0.5)   ' -> 70.5
_______________________________________________________________________

ABSMAX(x [, x ...])
ABSMIN(x [, x ...])

ABSMAX returns the smallest and ABSMIN the largest absolute value of
the numbers (the names are the other way round; array variables count
with their elements).

    PRINT ABSMAX(-7, 3); ABSMIN(-7, 3)    ' -> 37
_______________________________________________________________________

SUM(x [, x ...])
SUMSQ(x [, x ...])

The sum of the numbers, and the sum of their squares. An array variable
counts with its elements; an array written in place is refused with
"Eval: Variable is an array", so give it a name first. The statistics
below read their values the same way.

    A = [1, 2, 3]
    PRINT SUM(A); " "; SUMSQ(A); " "; SUM(A, 4)     ' -> 6 14 10
_______________________________________________________________________

STATMEAN(x [, x ...])
STATMEANDEV(x [, x ...])
STATSPREADS(x [, x ...])
STATSPREADP(x [, x ...])

Statistics of the numbers (arrays count with their elements): the mean,
the mean absolute deviation, the sample variance and the population
variance (their square roots are the standard deviations).

    PRINT STATMEAN(1, 2, 3, 4)      ' -> 2.5
    PRINT STATSPREADP(1, 2, 3, 4)   ' -> 1.25
_______________________________________________________________________

>> 2D algebra
_______________________________________________________________________

SEGLEN(a, b)

The distance of the points a and b.

    PRINT SEGLEN(0, 0, 3, 4)        ' -> 5
_______________________________________________________________________

SEGCOS(a, b, c, d)
SEGSIN(a, b, c, d)

The cosine and the sine of the angle between the segments a-b and c-d.
_______________________________________________________________________

PTDISTSEG(b, c, a)
PTDISTLN(b, c, a)

The distance of the point a from the segment b-c, and from the line
through b and c.
_______________________________________________________________________

PTSIGN(a, b, q)

The side of the point q relative to the line from a to b: 1, -1, or 0
on the line.

    PRINT PTSIGN(0, 0, 1, 0, 0, 1)  ' -> 1
_______________________________________________________________________

POLYAREA(polyline)

The signed area of the polygon; repeat the first point at the end to
close it. Positive when the points run counter-clockwise (y up).

    PRINT POLYAREA([[0,0], [1,0], [1,1], [0,1], [0,0]])   ' -> 1
_______________________________________________________________________

>> Matrices and numerical methods
_______________________________________________________________________

LINEQN(a, b [, toler])

Solves the linear system a * x = b for the square matrix a and the
column b (written [b1; b2; ...]); returns x as a column. A pivot not
larger than toler (0 by default) gives "Matrix singular". a and b must
be array variables (an array written in place gives "Type mismatch");
the same holds for INVERSE and DETERM.

    A = [2, 1; 1, 3]: B = [3; 5]
    PRINT LINEQN(A, B)      ' -> [0.8;1.4]
_______________________________________________________________________

INVERSE(a)

Returns the inverse of the square matrix a (an array variable).

    M = [2, 0; 0, 4]
    PRINT INVERSE(M)        ' -> [0.5,0;0,0.25]
_______________________________________________________________________

DETERM(a [, toler])

Returns the determinant of the square matrix a (an array variable).

    M = [1, 2; 3, 4]
    PRINT DETERM(M)         ' -> -2
_______________________________________________________________________

ROOT low, high, segs, maxerr, result, errcode USE expr

Finds a root of the function given by expr (of X) between low and high,
dividing the interval into up to segs parts to find a sign change.
result receives the root, errcode 0 when it was found, else 1.

    ROOT 0, 2, 10, 1E-6, R, E USE X * X - 2
    PRINT ROUND(R, 4); E    ' -> 1.41420
_______________________________________________________________________

DERIV x, maxtries, maxerr, result, errcode USE expr

Computes the derivative of the function given by expr (of X) at x;
errcode is 0 when the estimate converged within maxtries steps.

    DERIV 1, 20, 1E-6, D, E USE X ^ 3
    PRINT ROUND(D, 4); E    ' -> 30
_______________________________________________________________________

DIFFEQN x0, y0, xf, maxseg, maxerr, yf, errcode USE expr

Solves the differential equation y' = f(x, y), with f given by expr of
X and Y and y(x0) = y0, by the Runge-Kutta method: yf receives y(xf),
errcode 0 when the result converged.

    DIFFEQN 0, 1, 1, 64, 1E-6, Y1, E USE Y
    PRINT ROUND(Y1, 4); E   ' -> 2.71830
)HELP";
