PRINT MID("abc")
