PRINT 1
#inc:nolib
