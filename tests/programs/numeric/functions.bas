PRINT INT(-2.5); " "; FIX(-2.5); " "; FLOOR(-2.5); " "; CEIL(-2.5); " "; FRAC(-2.5)
PRINT INT(2.5); " "; FIX(2.5); " "; FIX(2); " "; FRAC(2.25); " "; INT(-2.9); " "; FIX(2.1)
PRINT ROUND(2.5); " "; ROUND(-2.5); " "; ROUND(3.14159, 2); " "; ROUND(7); " "; ROUND(1250, -2)
PRINT ABS(-3); " "; CINT(3.9); " "; CINT("12"); " "; CINT(-2.7); " "; SGN(-0.5); " "; SGN(0); " "; SGN(7)
PRINT SQR(16); " "; EXP(0); " "; LOG(EXP(2)); " "; LOG10(1000); " "; POW(2, 10); " "; ATAN2(1, 1) * 4
PRINT DEG(PI); " "; RAD(180); " "; COS(0); " "; SIN(0); " "; TAN(0); " "; ATN(1) * 4
PRINT COSH(0); " "; SINH(0); " "; TANH(0); " "; ACOS(1); " "; ASIN(1) * 2; " "; ACOSH(1); " "; ASINH(0); " "; ATANH(0)
PRINT CDBL(7); " "; CREAL(2.5); " "; ABS("-4.5"); " "; SIN(PI / 6) * 2; " "; ATAN2(-1, 0) * 2
