# The kit as a user meets it, for one target: the kit of the build BUILD installed into a
# fresh prefix, the application APP, named NAME, configured outside the tree with
# the README's commands for that target, no build type given, built, its programs checked and
# run, and installed by `cmake --install` of its build.
#   cmake -DBUILD=<build> -DTREE=<the simulator's source> -DAPP=<application source>
#         -DNAME=<its name> -DWORK=<scratch> -DFOR=<linux|windows|web>
#         [-DCXX=<compiler>] [-DSDL=<ON|OFF>] [-DEMULATOR=<wine or node>]
#         -P outside_the_tree.cmake
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(expect_files dir what)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS ${dir}/${file})
      message(FATAL_ERROR "${what} has no ${file}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE ${WORK})
# The application's own copy, whose references the screens target may write.
file(COPY ${APP}/ DESTINATION ${WORK}/app)
set(APP ${WORK}/app)
set(prefix ${WORK}/prefix)
set(build ${WORK}/build)
# Only the kit: headers, and everything else in a folder of its own.
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --component dev)
set(kit lib/wristsim/cmake)
expect_files(${prefix} "the kit" include/wristsim/lcd.h include/wristsim/lcd_app.h
             ${kit}/wristsimConfig.cmake ${kit}/wristsimConfigVersion.cmake)
file(GLOB stray ${prefix}/lib/*.a ${prefix}/lib/cmake)
if(stray)
  message(FATAL_ERROR "the kit puts files straight into lib/: ${stray}")
endif()

# What the README says for each target; the user's shell has no NODE_PATH.
set(env ${CMAKE_COMMAND} -E env --unset=NODE_PATH)
if(FOR STREQUAL "windows")
  expect_files(${prefix} "the Windows kit" ${kit}/mingw-w64-x86_64.cmake)
  run(${env} ${CMAKE_COMMAND} -S ${APP} -B ${build}
      -DCMAKE_TOOLCHAIN_FILE=${prefix}/${kit}/mingw-w64-x86_64.cmake)
  set(programs ${NAME}.exe ${NAME}-lcdshot.exe)
  # A toolchain file of one's own (the tree's copy) finds the kit by CMAKE_PREFIX_PATH alone.
  run(${CMAKE_COMMAND} -S ${APP} -B ${WORK}/by-prefix -DCMAKE_PREFIX_PATH=${prefix}
      -DCMAKE_TOOLCHAIN_FILE=${TREE}/cmake/mingw-w64-x86_64.cmake)
  file(STRINGS ${WORK}/by-prefix/CMakeCache.txt found REGEX "^wristsim_DIR:")
  if(NOT found STREQUAL "wristsim_DIR:PATH=${prefix}/${kit}")
    message(FATAL_ERROR "CMAKE_PREFIX_PATH did not find the Windows kit: ${found}")
  endif()
elseif(FOR STREQUAL "web")
  run(${env} emcmake ${CMAKE_COMMAND} -S ${APP} -B ${build} -DCMAKE_PREFIX_PATH=${prefix}
      -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH)
  set(programs ${NAME}.html ${NAME}.js ${NAME}.wasm ${NAME}-icon.png ${NAME}-lcdshot.js)
else()
  run(${env} ${CMAKE_COMMAND} -S ${APP} -B ${build} -DCMAKE_PREFIX_PATH=${prefix}
      -DCMAKE_CXX_COMPILER=${CXX})
  set(programs ${NAME} ${NAME}-lcdshot)
  if(SDL)
    list(APPEND programs ${NAME}-sdl)
  endif()
  set(live ${NAME}-live lib${NAME}-live.so)
endif()
file(STRINGS ${build}/CMakeCache.txt type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT type MATCHES "=Release$")
  message(FATAL_ERROR "a build type left unset does not build optimised: ${type}")
endif()
run(${env} ${CMAKE_COMMAND} --build ${build})
expect_files(${build} "the application's build" ${programs} ${live})

if(FOR STREQUAL "linux")
  run(${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure)
  if(NOT output MATCHES "100% tests passed, 0 tests failed out of [1-9]")
    message(FATAL_ERROR "the application's screen tests did not run:\n${output}")
  endif()
endif()
# The stopwatch shows a failing screen test, and its references written anew.
if(FOR STREQUAL "linux" AND NAME STREQUAL "stopwatch")
  # A screen that changed: the test says where its difference is and how to remake.
  file(RENAME ${APP}/screens/start.png ${WORK}/start.png)
  file(COPY_FILE ${APP}/screens/stopped.png ${APP}/screens/start.png)
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure
                          -R "^stopwatch\\.start$"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(FIND "${output}" "the difference, enlarged, is ${build}/screen-diffs/stopwatch.start.png"
         diff_named)
  string(FIND "${output}" "write the references anew: cmake --build ${build} --target stopwatch-screens"
         remake_named)
  if(status EQUAL 0 OR diff_named EQUAL -1 OR remake_named EQUAL -1 OR
     NOT EXISTS ${build}/screen-diffs/stopwatch.start.png)
    message(FATAL_ERROR "a failing screen test does not say what is wrong:\n${output}")
  endif()
  # The references written anew, their folder made, and the tests pass again.
  file(REMOVE_RECURSE ${APP}/screens)
  run(${CMAKE_COMMAND} --build ${build} --target stopwatch-screens)
  file(READ ${WORK}/start.png was HEX)
  file(READ ${APP}/screens/start.png now HEX)
  if(NOT was STREQUAL now)
    message(FATAL_ERROR "the screens target wrote another start.png than the committed one")
  endif()
  run(${CMAKE_CTEST_COMMAND} --test-dir ${build})
elseif(NOT FOR STREQUAL "linux")
  # Its lcdshot runs where the target's programs run.
  if(FOR STREQUAL "windows")
    set(shot ${build}/${NAME}-lcdshot.exe)
  else()
    set(shot ${build}/${NAME}-lcdshot.js)
    file(READ ${build}/${NAME}.html page)
    if(NOT page MATCHES "<title>${NAME}</title>" OR NOT page MATCHES "${NAME}-icon.png")
      message(FATAL_ERROR "the page is not ${NAME}'s:\n${page}")
    endif()
  endif()
  if(EMULATOR)
    run(${EMULATOR} ${shot} --key up --wait 1000 -o ${WORK}/running.ppm)
    expect_files(${WORK} "the application's lcdshot" running.ppm)
  endif()
endif()

run(${CMAKE_COMMAND} --install ${build} --prefix ${WORK}/installed)
if(FOR STREQUAL "linux")
  list(TRANSFORM programs PREPEND bin/)
endif()
expect_files(${WORK}/installed "the application's install" ${programs})
file(REMOVE_RECURSE ${WORK})
