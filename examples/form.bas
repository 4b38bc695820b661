REM form.bas - a settings card drawn with TEXT and BUTTON, shown by DOFORM.
REM Tab moves between the buttons, Escape closes the form.
REM Run: vornrun -g form.bas   (on the text screen it draws with character cells)
OPTION UICS CHARS
COLOR 0, 15
CLS
COLOR 15, 1
LOCATE 1, 1
PRINT " Printer settings                              ";
COLOR 0, 15
TEXT 2, 3, "Paper:   A4, portrait"
TEXT 2, -1, "Copies:  2"
TEXT 2, -1, "Colour:  black and white"
BUTTON 4, 8, " Print "
BUTTON 16, 8, " Preview "
BUTTON 30, 8, " Cancel "
TEXT 2, 11, "Tab: next button    Esc: close"
DOFORM
COLOR 0, 15
LOCATE 14, 1
PRINT "The form was closed."
