# cmake -DBUILD=<build> -DAPP=<application source> -DNAME=<its name> -DWORK=<scratch>
#       -DCXX=<compiler> -DSDL=<ON|OFF> -P outside_the_tree.cmake
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
# Only the kit: headers, libraries and the CMake package.
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix --component dev)
foreach(file include/wristsim/lcd.h include/wristsim/lcd_app.h
             lib/cmake/wristsim/wristsimConfig.cmake)
  if(NOT EXISTS ${WORK}/prefix/${file})
    message(FATAL_ERROR "the kit has no ${file}")
  endif()
endforeach()
run(${CMAKE_COMMAND} -S ${APP} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${WORK}/prefix
    -DCMAKE_CXX_COMPILER=${CXX})
run(${CMAKE_COMMAND} --build ${WORK}/build)
set(programs ${NAME} ${NAME}-lcdshot)
if(SDL)
  list(APPEND programs ${NAME}-sdl)
endif()
foreach(program IN LISTS programs)
  if(NOT EXISTS ${WORK}/build/${program})
    message(FATAL_ERROR "the kit made no ${program}")
  endif()
endforeach()
run(${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/build --output-on-failure)
file(REMOVE_RECURSE ${WORK})
