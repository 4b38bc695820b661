REM PLAY goes on after the error of an unknown M letter, through rests of a minute in all.
PLAY "MQT32P1P1P1P1P1P1P1P1"
