REM a routine kept in a file of its own
SUB SHARE(N)
  PRINT "share of"; N
  PRINT 100 / N
END
