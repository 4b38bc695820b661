RUN "true"
PRINT "true ran"
RUN "false"
PRINT "not reached"
