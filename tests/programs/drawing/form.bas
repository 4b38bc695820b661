REM BUTTON, TEXT and DOFORM: the framed button, stacked labels, Tab and Escape, a second
REM form without elements.
#INC: probe.inc
BUTTON 100, 100, "OK"
TEXT 200, -1, "A"
TEXT 200, -1, "B"
DOFORM
NOTE "after the first form the cursor is at " + STR(XPOS) + " " + STR(YPOS)
PROBE "button frame, shadow and labels"
DATA 96, 98, 0, 118, 116, 0, 96, 116, 0, 118, 98, 0, 97, 100, 15, 117, 115, 15
DATA 97, 117, 0, 119, 117, 0, 119, 99, 0, 119, 98, 15, 96, 117, 15, -1
DOFORM
NOTE "a second form drew nothing"
OPTION UICS CHARS
BUTTON 2, 20, "GO"
TEXT -1, -1, "C"
DOFORM
NOTE "with UICS CHARS the label went to " + STR(XPOS) + " " + STR(YPOS)
PROBE "button at cells 2, 20"
DATA 12, 318, 0, 34, 336, 0, 13, 320, 15, -1
REPORT
