#include "front/help.h"

extern const char help_text_math[] = R"HELP(>> Mathematics
_______________________________________________________________________

Numbers

Integers are signed 32-bit numbers, reals 64-bit floating point
numbers. Angles are in radians. The functions below return reals unless
said otherwise; values outside a function's domain (LOG(0), SQR(-1))
give an infinity or "not a number".
_______________________________________________________________________

COS(x)
SIN(x)
TAN(x)

Cosine, sine and tangent of the angle x.

    PRINT SIN(PI / 2)       ' 1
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

INT drops the fraction (toward zero: INT(-2.9) is -2); FIX rounds away
from zero (FIX(2.1) is 3, FIX(-2.1) is -3); FLOOR and CEIL round down
and up; FRAC is the fraction with the sign of x (FRAC(-2.5) is -0.5).
_______________________________________________________________________

ROUND(x [, decimals])

Rounds x to the number of decimals (0 by default), halves away from
zero.

    PRINT ROUND(3.14159, 2)  ' 3.14
_______________________________________________________________________

CINT(x)

The integer value of x: a real is truncated toward zero, a string read
as an integer.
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

The largest or smallest of the values, of any type, keeping its type.
An array variable counts with all its elements.

    PRINT MAX(3, 8, 4)      ' 8
_______________________________________________________________________

ABSMAX(x [, x ...])
ABSMIN(x [, x ...])

ABSMAX returns the smallest and ABSMIN the largest absolute value of
the numbers (arrays count with their elements).
_______________________________________________________________________

SUM(x [, x ...])
SUMSQ(x [, x ...])

The sum of the numbers, and the sum of their squares; arrays count with
their elements.

    PRINT SUM([1, 2, 3])    ' 6
_______________________________________________________________________

STATMEAN(x [, x ...])
STATMEANDEV(x [, x ...])
STATSPREADS(x [, x ...])
STATSPREADP(x [, x ...])

Statistics of the numbers (arrays count with their elements): the mean,
the mean absolute deviation, the sample variance and the population
variance (their square roots are the standard deviations).

    PRINT STATMEAN(1, 2, 3, 4)      ' 2.5
_______________________________________________________________________

>> 2D algebra
_______________________________________________________________________

SEGLEN(a, b)

The distance of the points a and b.

    PRINT SEGLEN(0, 0, 3, 4)        ' 5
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
_______________________________________________________________________

POLYAREA(polyline)

The signed area of the polygon; repeat the first point at the end to
close it. Positive when the points run counter-clockwise (y up).

    PRINT POLYAREA([[0,0], [1,0], [1,1], [0,1], [0,0]])   ' 1
_______________________________________________________________________

>> Matrices and numerical methods
_______________________________________________________________________

LINEQN(a, b [, toler])

Solves the linear system a * x = b for the square matrix a and the
column b (written [b1; b2; ...]); returns x as a column. A pivot not
larger than toler (0 by default) gives "Matrix singular".

    A = [2, 1; 1, 3]: B = [3; 5]
    X = LINEQN(A, B)
_______________________________________________________________________

INVERSE(a)

Returns the inverse of the square matrix a.
_______________________________________________________________________

DETERM(a [, toler])

Returns the determinant of the square matrix a.

    PRINT DETERM([1, 2; 3, 4])      ' -2
_______________________________________________________________________

ROOT low, high, segs, maxerr, result, errcode USE expr

Finds a root of the function given by expr (of X) between low and high,
dividing the interval into up to segs parts to find a sign change.
result receives the root, errcode 0 when it was found, else 1.

    ROOT 0, 2, 10, 1E-6, R, E USE X * X - 2
_______________________________________________________________________

DERIV x, maxtries, maxerr, result, errcode USE expr

Computes the derivative of the function given by expr (of X) at x;
errcode is 0 when the estimate converged within maxtries steps.

    DERIV 1, 20, 1E-6, D, E USE X ^ 3
_______________________________________________________________________

DIFFEQN x0, y0, xf, maxseg, maxerr, yf, errcode USE expr

Solves the differential equation y' = f(x, y), with f given by expr of
X and Y and y(x0) = y0, by the Runge-Kutta method: yf receives y(xf),
errcode 0 when the result converged.

    DIFFEQN 0, 1, 1, 64, 1E-6, Y1, E USE Y
)HELP";
