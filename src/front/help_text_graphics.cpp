#include "front/help.h"

extern const char help_text_graphics[] = R"HELP(>> Graphics & Sound
_______________________________________________________________________

Graphics

Run with the option -g for the graphics screen (-x640x480 chooses the
mode); without it the drawing statements draw with characters on the
text screen. Coordinates are integers, (0, 0) is the top left corner,
XMAX and YMAX are the largest x and y. A point is written x, y or as an
array [x, y]; a polyline is an array of points [[x1, y1], [x2, y2] ...]
or a flat array [x1, y1, x2, y2 ...]. STEP before a point makes it
relative to the last position drawn.

Colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
7 light grey, 8 dark grey, 9 light blue, 10 light green, 11 light cyan,
12 light red, 13 light magenta, 14 yellow, 15 white; a negative number
is an RGB colour (see RGB). A colour given after COLOR, or as the last
argument, is used for that statement only.
_______________________________________________________________________

PSET [STEP] x, y [, colour] [COLOR colour]

Draws one pixel and makes it the current position.

    PSET 10, 10
_______________________________________________________________________

LINE [STEP] x1, y1 [[,] [STEP] x2, y2] [, colour] [COLOR colour]

Draws a line from the first point to the second; with one point, from
the current position to it. The end becomes the current position.

    LINE 0, 0, XMAX, YMAX COLOR 4
_______________________________________________________________________

RECT [STEP] x1, y1 [[,] [STEP] x2, y2] [, colour] [COLOR colour] [FILLED]

Draws a rectangle with the two opposite corners, filled with FILLED.

    RECT 10, 10, 100, 50 FILLED
_______________________________________________________________________

FILLED

The keyword after RECT, CIRCLE and DRAWPOLY that fills the figure.
_______________________________________________________________________

CIRCLE [STEP] x, y, r [, aspect [, colour]] [COLOR colour] [FILLED]

Draws a circle of radius r around x, y; with aspect an ellipse whose
vertical radius is r * aspect.

    CIRCLE 100, 100, 50, 0.5 FILLED
_______________________________________________________________________

ARC [STEP] x, y, r, astart, aend [, aspect [, colour]] [COLOR colour]

Draws an arc of a circle (or ellipse) from the angle astart to aend, in
radians.

    ARC 100, 100, 40, 0, PI
_______________________________________________________________________

PAINT [STEP] x, y [, colour [, border]]

Fills the area around x, y: the pixels of the colour found there, or,
with border, every pixel up to the border colour.
_______________________________________________________________________

DRAW string

Draws with commands: U n, D n, L n, R n (up, down, left, right n
pixels), E n, F n, G n, H n (diagonals), M x,y (to x, y), M+x,y and
M-x,y (by x, y), C n (colour n until the string ends). B before a
command moves without drawing, N draws but keeps the position; BN does
both, and the prefix stays in force for the commands after it. Blanks
are not allowed.

    DRAW "C4U10R10D10L10"
_______________________________________________________________________

DRAWPOLY polyline [, xorigin, yorigin [, scale [, colour]]] [COLOR colour] [FILLED]

Joins the points of the polyline with lines (or fills the polygon with
FILLED); the points are scaled by scale and moved by the origin.

    DRAWPOLY [[0, 0], [50, 0], [25, 40]], 100, 100 FILLED
_______________________________________________________________________

CHART type, array [, style [, x1, y1, x2, y2]]

Draws the values of the array as a LINECHART or BARCHART into the area
x1, y1 - x2, y2 (the whole screen by default). style: 0 plain, 1 with
the values marked, 2 with a ruler, 3 both.

    CHART BARCHART, [3, 5, 2, 7], 3
_______________________________________________________________________

PLOT xmin, xmax USE expr

Reserved for plotting a function; it draws nothing yet.
_______________________________________________________________________

VIEW [x1, y1, x2, y2 [, colour [, border]]]

Restricts drawing to a rectangle of the screen, fills it with colour
(the background colour by default) and frames it with the border
colour. Afterwards world and screen coordinates are the same. VIEW
alone uses the whole screen again.
_______________________________________________________________________

WINDOW [x1, y1, x2, y2]

Sets world coordinates for the view: x runs from x1 to x2 and y from y1
(bottom) to y2 (top). WINDOW alone uses screen coordinates again.

    WINDOW -10, -10, 10, 10
_______________________________________________________________________

POINT(x, y)
POINT(n)

POINT(x, y) returns the colour of the pixel at x, y (0 outside the
view). POINT(0) and POINT(1) return the current x and y position.
_______________________________________________________________________

PEN ON
PEN OFF
PEN(n)

PEN ON enables the mouse (graphics screen). PEN(n) returns: 0 whether
there was a new event, 1 and 2 the position of the last left-button
drag, 4 and 5 where the left button was pressed, 10 and 11 the mouse
position, 12, 13, 14 the left, right and middle button (1 pressed).
_______________________________________________________________________

RGB(r, g, b)
RGBF(r, g, b)

Return the colour number of an RGB colour with the components 0 to 255
(RGB) or 0 to 1 (RGBF).

    COLOR RGB(255, 128, 0)
_______________________________________________________________________

M3IDENT m

Makes the 9-element array m the identity transform. The M3 statements
build 3x3 transforms of the plane for M3APPLY; each new transform is
applied before the ones already in m.
_______________________________________________________________________

M3ROTATE m, angle [, x, y]

Adds a rotation by angle (radians) around x, y (0, 0 by default).
_______________________________________________________________________

M3SCALE m, x, y, fx, fy

Adds a scaling by fx and fy around the point x, y.
_______________________________________________________________________

M3TRANS m, tx, ty

Adds a translation by tx, ty.
_______________________________________________________________________

M3APPLY m, polyline

Transforms every point of the polyline variable with m.

    DIM M(8): P = [0, 0, 10, 0]
    M3IDENT M: M3TRANS M, 5, 0: M3APPLY M, P
_______________________________________________________________________

INTERSECT a, b, c, d, type, r [, ry]

Intersects the segments a-b and c-d (points). type: 0 the lines cross
outside the segments, 1 the segments cross, 2 parallel, 3 on one line,
4 the segments touch at an end. r receives the crossing point as [x, y]
(or its x, with ry its y).
_______________________________________________________________________

POLYEXT polyline, xmin, ymin, xmax, ymax

Stores the smallest and largest x and y of the points into the four
variables.
_______________________________________________________________________

BUTTON x, y, caption
TEXT x, y, caption

Declare a button or a text label at x, y for the next DOFORM; x, y of -1
places it below the previous element. Positions are pixels, or
character cells after OPTION UICS CHARS.
_______________________________________________________________________

DOFORM

Draws the buttons and labels declared so far and waits until Escape is
pressed; the elements are then discarded.

    TEXT 10, 10, "Press Escape"
    BUTTON 10, 40, "OK"
    DOFORM
_______________________________________________________________________

>> Sound
_______________________________________________________________________

SOUND freq, duration [, volume]

Plays a tone of freq Hz for duration milliseconds at volume 0 to 100
(100 by default) and waits for it.

    SOUND 440, 500
_______________________________________________________________________

PLAY string

Plays music: the notes A to G (# or + sharp, - flat, a length and '.'
may follow: C8.), P n pause, N n note number 0 to 84, O n octave 0 to 6,
< and > octave down and up, L n default length (4 a quarter), T n tempo
32 to 255, V n volume 0 to 100, MF foreground, MB background (the
program goes on while the notes play), ML legato, MN normal, MS
staccato. Blanks are ignored.

    PLAY "T120 L4 CDEFG"
)HELP";
