REM tune.bas - a folk tune played in the background (PLAY "MB...") while the words scroll by.
REM VNSOUND=wav:tune.wav records it; VNSOUND=off times the notes silently.
PLAY "MB T120 O3 L8 ML"
PLAY "MB G G A4 G4 > C4 < B2"
PLAY "MB G G A4 G4 > D4 C2 <"
PLAY "MB G G > G4 E4 C4 < B4 A4"
PLAY "MB > F F E4 C4 D4 C2"
WORDS = ["Over the hills the morning comes,", "the river hums a tune,", "the baker sings, the ferry drums,", "and all the town is June."]
FOR REPEAT_NO = 1 TO 2
  FOR LINE_NO = 0 TO 3
    PRINT WORDS(LINE_NO)
    DELAY 500
  NEXT
  PRINT
NEXT
PRINT "(the tune ends with the program)"
