REM RANDOMIZE without a number reseeds differently at every call
RANDOMIZE : A = RND : B = RND
RANDOMIZE : C = RND : D = RND
PRINT A <> C OR B <> D
RANDOMIZE 5 : A = RND : RANDOMIZE 5 : PRINT A = RND
T = TICKS : PRINT T >= 0 AND T < 91 * 60, TICKSPERSEC
