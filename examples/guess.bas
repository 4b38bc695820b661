REM guess.bas - guess the number, with colours and single-key answers.
REM Run: vornrun guess.bas [seed]   (a seed makes the secret numbers repeatable)
IF COMMAND <> "" THEN RANDOMIZE VAL(COMMAND) ELSE RANDOMIZE

SUB SAY(C, T)
  COLOR C
  PRINT T
  COLOR 7
END

FUNC KEY_PRESSED()
  LOCAL K
  K = ""
  WHILE K = "" : K = INKEY : WEND
  KEY_PRESSED = UCASE(K)
END

ROUNDS = 0 : TOTAL = 0
REPEAT
  SECRET = INT(RND * 100) + 1
  TRIES = 0
  SAY 11, "I am thinking of a number from 1 to 100."
  REPEAT
    INPUT "Your guess"; G
    TRIES ++
    IF G < SECRET THEN
      SAY 12, "  Too low."
    ELIF G > SECRET THEN
      SAY 12, "  Too high."
    ENDIF
  UNTIL G = SECRET
  SAY 10, "  Right! " + STR(SECRET) + " in " + STR(TRIES) + " tries."
  ROUNDS ++ : TOTAL += TRIES
  PRINT "Play again (Y/N)? ";
  A = KEY_PRESSED()
  PRINT A
UNTIL A <> "Y"
SAY 14, "Rounds: " + STR(ROUNDS) + ", average tries: " + STR(TOTAL / ROUNDS)
