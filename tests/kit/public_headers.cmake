# cmake -DINCLUDE=<lcd/include> -DCXX=<compiler> -DWORK=<scratch> -P public_headers.cmake
# The kit's headers need only the standard library, and offer nothing an application must not
# call: a program that calls the simulator's own LcdCreate does not compile against them.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/alone.cpp "#include <wristsim/lcd.h>\n#include <wristsim/lcd_app.h>\n"
     "int main() { LcdTime t = LcdNow(); return t.year > 0 ? 0 : 1; }\n")
file(WRITE ${WORK}/internal.cpp "#include <wristsim/lcd.h>\nint main() { LcdCreate(); }\n")
execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only -Wall -Wextra -Werror -I${INCLUDE}
                        ${WORK}/alone.cpp
                RESULT_VARIABLE alone OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT alone EQUAL 0)
  message(FATAL_ERROR "the public headers do not compile on their own:\n${out}")
endif()
execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only -I${INCLUDE} ${WORK}/internal.cpp
                RESULT_VARIABLE internal OUTPUT_QUIET ERROR_QUIET)
if(internal EQUAL 0)
  message(FATAL_ERROR "LcdCreate is still in the public headers")
endif()
file(REMOVE_RECURSE ${WORK})
