# wristsim_unmet(OPTION REASON...): stops the configure when an option that is on cannot be
# met, naming the flag that turns it off, so that the message says what to change. The
# reason's pieces are joined as they are.
function(wristsim_unmet option)
  string(JOIN "" reason ${ARGN})
  message(FATAL_ERROR "${option} is on, but ${reason}. Configure with -D${option}=OFF")
endfunction()
