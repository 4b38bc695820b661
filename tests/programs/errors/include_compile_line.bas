REM a compile error in an included file gives the line of that file


#INC:"lib/broken.bas"
