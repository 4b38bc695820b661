/*
 * Supplies the manual text for drawing, mouse input, plane transforms, simple forms and sound as
 * one constant array with two titled parts, the second title standing between two rules in the
 * middle of the text. The opening entry defines coordinates, point notation, STEP and the colour
 * numbers, and later entries use these terms without defining them again. The current position
 * links the drawing entries: PSET, LINE, RECT and DRAW move it, CIRCLE, ARC and DRAWPOLY leave it
 * alone, and the examples read it back with POINT(0) and POINT(1). The M3 entries form a similar
 * chain from M3IDENT through the building statements to M3APPLY.
 */
#include "front/help.h"

// Expected results follow from the rules stated beside them, so a changed rule needs its example
// worked again. RGB(255, 128, 0) is 255 * 65536 + 128 * 256 = 16711680 + 32768, negated to
// -16744448. In the M3APPLY example the scale is added last but applied first: x = 10 becomes 20,
// then 25 after the translation, while the opposite order would give 30. In the second INTERSECT
// example the lines meet at 5, 5, beyond the end of the segment from 0, 0 to 1, 1, hence type 0.
// The POINT example shows the text screen result, 7, and needs its extra line because -g gives 12.
extern const char help_text_graphics[] = R"HELP(>> Graphics & Sound
_______________________________________________________________________

Graphics

Run with the option -g for the graphics screen, 640x480 pixels unless
-x800x600 or the variable VNGRAF=800x600 chooses another mode. It is a
window, or, when DISPLAY and WAYLAND_DISPLAY are unset, a screen kept
in memory whose text goes to standard output; VNSHOT=pic.png saves the
screen as a PNG picture when the run ends. Without -g the drawing
statements draw with characters on the 80x24 text screen, one cell per
point. Coordinates are integers, (0, 0) is the top left corner, XMAX
and YMAX are the largest x and y. A point is written x, y or as an
array [x, y]; a polyline is an array of points [[x1, y1], [x2, y2] ...]
or a flat array [x1, y1, x2, y2 ...]. STEP before a point makes it
relative to the current position (the last point set by PSET, LINE,
RECT or DRAW; POINT(0) and POINT(1) return it), before the second
point of LINE and RECT relative to the first point.

Colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
7 light grey, 8 dark grey, 9 light blue, 10 light green, 11 light cyan,
12 light red, 13 light magenta, 14 yellow, 15 white; a negative number
is an RGB colour (see RGB), a number above 15 is ignored. The graphics
screen starts with 0 on 15 (black on white), the text screen with 7 on
0. A colour given after COLOR, or as the last argument, is used for
that statement only.
_______________________________________________________________________

PSET [STEP] x, y [, colour] [COLOR colour]

Draws one point and makes it the current position.

    PSET 10, 10
    PSET STEP 5, 0, 4
    PRINT POINT(0); " "; POINT(1)    ' -> 15 10
_______________________________________________________________________

LINE [STEP] x1, y1 [[,] [STEP] x2, y2] [, colour] [COLOR colour]

Draws a line from the first point to the second; with one point, from
the current position to it. The end becomes the current position.

    PSET 10, 10: LINE 20, 20: LINE STEP 5, 0 COLOR 4
    PRINT POINT(0); " "; POINT(1)    ' -> 25 20
    LINE 0, 0, STEP 5, 5
    PRINT POINT(0); " "; POINT(1)    ' -> 5 5
_______________________________________________________________________

RECT [STEP] x1, y1 [[,] [STEP] x2, y2] [, colour] [COLOR colour] [FILLED]

Draws a rectangle with the two opposite corners, filled with FILLED;
with one point, from the current position to it. The second corner
becomes the current position.

    RECT 10, 10, 40, 20 FILLED
    PRINT POINT(0); " "; POINT(1)    ' -> 40 20
_______________________________________________________________________

FILLED

The keyword after RECT, CIRCLE and DRAWPOLY that fills the figure.
_______________________________________________________________________

CIRCLE [STEP] x, y, r [, aspect [, colour]] [COLOR colour] [FILLED]

Draws a circle of radius r around x, y; with aspect an ellipse whose
vertical radius is r * aspect. The current position does not change.

    CIRCLE 100, 100, 50, 0.5 FILLED
_______________________________________________________________________

ARC [STEP] x, y, r, astart, aend [, aspect [, colour]] [COLOR colour]

Draws an arc of a circle (or ellipse) from the angle astart to aend, in
radians: 0 points right, PI / 2 down, so the arc turns clockwise on the
screen; aend below astart is taken one turn later. The current
position does not change.

    ARC 100, 100, 40, 0, PI         ' the lower half
_______________________________________________________________________

PAINT [STEP] x, y [, colour [, border]]

Fills the area around x, y in colour (the current colour by default):
the points of the colour found there, or, with border, every point up
to the border colour. Nothing happens when x, y already has the fill
colour (or the border colour).

    CIRCLE 100, 100, 30 COLOR 4
    PAINT 100, 100, 14, 4
_______________________________________________________________________

DRAW string

Draws with commands: U n, D n, L n, R n (up, down, left, right n
points), E n, F n, G n, H n (diagonals: up-right, down-right,
down-left, up-left), M x,y (to x, y), M+x,y and M-x,y (by x, y), C n
(colour n until the string ends). B before a command moves without
drawing, N draws but keeps the position; BN does both, and the prefix
stays in force for the commands after it. Letters may be small. A
blank gives DRAW: ' ' UNSUPPORTED, an M without its comma DRAW:
MISSING ,.

    PSET 0, 20
    DRAW "C4U10R10"
    PRINT POINT(0); " "; POINT(1)    ' -> 10 10
_______________________________________________________________________

DRAWPOLY polyline [, xorigin, yorigin [, scale [, colour]]] [COLOR colour] [FILLED]

Joins the points of the polyline with lines (the last point is not
joined to the first), or fills the polygon with FILLED (its right and
bottom edges left out); the points are scaled by scale and moved by
the origin. The current position does not change.

    DRAWPOLY [[0, 0], [50, 0], [25, 40]], 100, 100 FILLED
_______________________________________________________________________

CHART type, array [, style [, x1, y1, x2, y2]]

Draws the values of the array as a LINECHART or BARCHART into the area
x1, y1 - x2, y2 (the whole screen by default). style: 0 plain, 1 with
the values marked, 2 with a ruler, 3 both. The values are numbers or
numeric strings (else Type mismatch); labels are written in black on
white.

    CHART BARCHART, [3, 5, 2, 7], 3
_______________________________________________________________________

PLOT xmin, xmax USE expr

Reserved for plotting a function; it draws nothing yet (without USE:
PLOT: Missing USE keyword).
_______________________________________________________________________

VIEW [x1, y1, x2, y2 [, colour [, border]]]

Restricts drawing to a rectangle of the screen, fills it with colour
(the background colour by default) and frames it with the border
colour just outside it. Afterwards world and screen coordinates are the
same; points outside the rectangle are not drawn and read as 0. VIEW
alone, or with two equal x or y, uses the whole screen again; a corner
off the screen gives Viewport out of screen.

    VIEW 10, 10, 100, 100, 1, 4
_______________________________________________________________________

WINDOW [x1, y1, x2, y2]

Sets world coordinates for the view: x runs from x1 to x2 and y from y1
(bottom) to y2 (top). WINDOW alone (or with two equal x or y) uses
screen coordinates again.

    WINDOW -10, -10, 10, 10
_______________________________________________________________________

POINT(x, y)
POINT(n)

POINT(x, y) returns the colour of the point at x, y (0 outside the
view). On the graphics screen that is the colour number drawn there
(an RGB colour that is not one of the 16 gives its negative number);
on the text screen it is 7 for a cell drawn by a point or a line,
whatever its colour, and 0 for a cell of a filled rectangle or one
never drawn. POINT(0) and POINT(1) return the current x and y
position; another n gives POINT() Invalid parameter.

    PSET 3, 2, 12
    PRINT POINT(3, 2); " "; POINT(0)   ' -> 7 3
    ' with -g the first number is 12
_______________________________________________________________________

PEN ON
PEN OFF
PEN(n)

PEN ON enables the mouse (graphics screen). PEN(n) returns: for 0, 1
when the left button was pressed or dragged since the last PEN(n); 1
and 2 where the left button went down; 4 and 5 its latest position
while held (it follows a drag); 10 and 11 the mouse position; 12, 13,
14 the left, right and middle button (1 while pressed). With the mouse
off, on the text screen and for other n it returns 0.

    PEN ON
    PRINT PEN(0); " "; PEN(12)       ' -> 0 0
_______________________________________________________________________

RGB(r, g, b)
RGBF(r, g, b)

Return the colour number of an RGB colour with the components 0 to 255
(RGB) or 0 to 1 (RGBF, scaled to 255): -(r * 65536 + g * 256 + b).

    PRINT RGB(255, 128, 0); " "; RGBF(0, 0, 1)   ' -> -16744448 -255
_______________________________________________________________________

M3IDENT m

Makes the 9-element array m (DIM M(8)) the identity transform; another
size gives Type mismatch. The M3 statements build 3x3 transforms of
the plane for M3APPLY; each new transform is applied before the ones
already in m.

    DIM M(8): M3IDENT M
    PRINT M                          ' -> [1,0,0,0,1,0,0,0,1]
_______________________________________________________________________

M3ROTATE m, angle [, x, y]

Adds a rotation by angle (radians) around x, y (0, 0 by default); a
positive angle turns x towards y, clockwise on the screen.

    DIM M(8): M3IDENT M: M3ROTATE M, PI, 5, 5
    P = [0, 0]: M3APPLY M, P
    PRINT ROUND(P(0)); " "; ROUND(P(1))   ' -> 10 10
_______________________________________________________________________

M3SCALE m, x, y, fx, fy

Adds a scaling by fx and fy around the point x, y.

    DIM M(8): M3IDENT M: M3SCALE M, 10, 10, 2, 3
    P = [20, 20]: M3APPLY M, P
    PRINT P                          ' -> [30,40]
_______________________________________________________________________

M3TRANS m, tx, ty

Adds a translation by tx, ty.
_______________________________________________________________________

M3APPLY m, polyline

Transforms every point of the polyline variable with m.

    DIM M(8): P = [0, 0, 10, 0]
    M3IDENT M: M3TRANS M, 5, 0: M3SCALE M, 0, 0, 2, 2
    M3APPLY M, P
    PRINT P                          ' -> [5,0,25,0]
_______________________________________________________________________

INTERSECT a, b, c, d, type, r [, ry]

Intersects the segments a-b and c-d (points). type: 0 the lines cross
outside the segments, 1 the segments cross, 2 parallel, 3 on one line,
4 the segments touch at an end. r receives the crossing point as [x, y]
(or its x, with ry its y); [0, 0] for types 2 and 3.

    INTERSECT [0, 0], [10, 10], [0, 10], [10, 0], T, R
    PRINT T; " "; R                  ' -> 1 [5,5]
    INTERSECT [0, 0], [1, 1], [0, 10], [10, 0], T, X, Y
    PRINT T; " "; X; " "; Y          ' -> 0 5 5
_______________________________________________________________________

POLYEXT polyline, xmin, ymin, xmax, ymax

Stores the smallest and largest x and y of the points into the four
variables (0 for an empty polyline).

    POLYEXT [[3, 1], [-2, 5], [4, 0]], X1, Y1, X2, Y2
    PRINT X1; " "; Y1; " "; X2; " "; Y2   ' -> -2 0 4 5
_______________________________________________________________________

BUTTON x, y, caption
TEXT x, y, caption

Declare a button or a text label at x, y for the next DOFORM; x of -1
is the left edge, y of -1 the line below the previous element.
Positions are pixels, or character cells after OPTION UICS CHARS. At
most 256 elements wait for a DOFORM (else UI: TOO MANY ELEMENTS).
_______________________________________________________________________

DOFORM

Draws the buttons (white boxes with a shadow; character frames on the
text screen) and labels declared so far and waits until Escape (or the
break key) is pressed; Tab moves an unseen focus, other keys do
nothing. The elements are then discarded. When standard input ends
first, the run stops with End of input.

    TEXT 10, 10, "Press Escape"
    BUTTON 10, 40, "OK"
    DOFORM
_______________________________________________________________________

>> Sound
_______________________________________________________________________

Sound output

PLAY, SOUND and BEEP go to the audio device; the variable VNSOUND
chooses otherwise: VNSOUND=off times the notes silently,
VNSOUND=wav:FILE records them in FILE as a WAV file (44100 Hz, mono,
16 bits). Without an audio device the notes are timed silently.
_______________________________________________________________________

SOUND freq, duration [, volume]

Plays a tone of freq Hz for duration milliseconds at volume 0 to 100
(100 by default) and waits for it; SOUND never plays in the
background, also after PLAY "MB".

    SOUND 440, 500
_______________________________________________________________________

PLAY string

Plays music: the notes A to G (# or + sharp, - flat, a length and '.'
may follow: C8.), P n pause of length n (1 to 64), N n note number 1
to 84 (N0 a pause), O n octave 0 to 6 (one digit), < and > octave down
and up, L n default length 1 to 64 (4 a quarter), T n tempo 32 to 255
(quarter notes per minute), V n volume 0 to 100, MF foreground, MB
background (the program goes on while the notes play; notes still
waiting when the program ends are dropped), ML legato, MN normal, MS
staccato. Blanks are ignored, small letters count as capitals. A run
starts with O2 L4 T240 V75 ML MF; the settings stay for the next PLAY.
A value out of range stops with its range, for example PLAY: O0-6;
another character with PLAY: 'X' UNSUPPORTED.

    PLAY "T120 L4 CDEFG"
    PLAY "MB CDE": PRINT "at once"   ' -> at once
)HELP";
