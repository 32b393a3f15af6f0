# wristsim_unmet(OPTION REASON): stops the configure when an option that is on cannot be met,
# naming the flag that turns it off, so that the message says what to change.
function(wristsim_unmet option reason)
  message(FATAL_ERROR "${option} is on, but ${reason}. Provide it, or configure with "
                      "-D${option}=OFF")
endfunction()
