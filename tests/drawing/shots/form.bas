REM A form with buttons and labels in character cells.
OPTION UICS CHARS
TEXT 2, 1, "Choose an action"
BUTTON 3, 3, "Open"
BUTTON 10, 3, "Save"
BUTTON 17, 3, "Quit"
TEXT 2, 6, "Tab moves, Escape leaves"
TEXT -1, -1, "(a label below the one before)"
DOFORM
