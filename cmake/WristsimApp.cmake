# The kit's functions, for the tree's own applications and for a project that has found the
# installed kit (find_package(wristsim CONFIG REQUIRED)). A build type left unset builds
# optimised (Release), as the simulator's own build does.
#
# wristsim_add_app(NAME <source or library>... [LCDSHOT <program>] [PAGE <page>]
#                  [TITLE <page title>])
#   Makes the simulator running the LCD application given by the sources (and libraries):
#   NAME on X11 and NAME-sdl on SDL2 where the kit has them, NAME.exe on Windows, the page
#   NAME.html with NAME.js and NAME.wasm under Emscripten (PAGE names them otherwise; the
#   page's title is NAME unless TITLE is given, its icon the device's), and its
#   headless lcdshot, NAME-lcdshot unless LCDSHOT names it (under Emscripten a script for
#   node). On Linux with X11 also NAME-live, which runs the application from lib<NAME>-live.so
#   beside it and starts the new code in its window whenever a rebuild replaces the library
#   (`cmake --build` while it runs); NAME stays one static program. The application defines g_lcdApp (<wristsim/lcd_app.h>) and draws through
#   <wristsim/lcd.h>. `cmake --install` of the build installs the programs: into bin/ on
#   Linux, at the prefix's top on Windows and for the web (the page's files, ready to serve).
#
# wristsim_add_screen_test(NAME <test> APP <app> [ARGS <lcdshot argument>...]
#                          [ENV <VAR=value>...] EXPECT <picture>)
#   A test (testing is turned on) that runs the application's lcdshot with ARGS, in the
#   environment ENV adds to, and --expect <picture> (PNG or PPM, relative to the current
#   source folder, as an argument file @FILE of ARGS is: a session recorded with
#   WRISTSIM_RECORD=FILE replays so). A failing test writes the difference, enlarged, to
#   <build>/screen-diffs/<test>.png and prints its path and the command that writes the
#   references anew. The target <app>-screens writes every expected picture of the
#   application's tests anew, making their folders; a test never writes its own.

get_property(_wristsim_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT _wristsim_multi_config AND NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

function(_wristsim_program program kind entry)
  add_executable(${program} ${kind})
  target_link_libraries(${program} PRIVATE ${ARGN} ${entry} wristsim::res_objects)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  if(EMSCRIPTEN)
    # Emscripten's optimising link runs its JavaScript tools under node, which find their
    # modules (acorn) only among Debian's: the link is given them whatever the user's shell.
    set(node_path /usr/share/nodejs)
    if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
      string(APPEND node_path ":$ENV{NODE_PATH}")
    endif()
    set_target_properties(${program} PROPERTIES
      CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${node_path}")
  endif()
endfunction()

# Every program of the application knows its name and its lcdshot's (window class, title,
# messages).
function(_wristsim_names name lcdshot)
  set(named ${CMAKE_CURRENT_BINARY_DIR}/${name}-names.cpp)
  file(CONFIGURE OUTPUT ${named} CONTENT
       "extern const char kLcdshotApp[] = \"${name}\";\n\
extern const char kLcdshotProgram[] = \"${lcdshot}\";\n")
  set(names ${named} PARENT_SCOPE)
endfunction()

function(_wristsim_install_programs name lcdshot page)
  if(_WRISTSIM_APPS_NOT_INSTALLED)
    return()
  endif()
  if(EMSCRIPTEN)
    install(FILES ${CMAKE_BINARY_DIR}/${page}.html ${CMAKE_BINARY_DIR}/${page}.js
                  ${CMAKE_BINARY_DIR}/${page}.wasm ${CMAKE_BINARY_DIR}/${page}-icon.png
            DESTINATION .)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/${lcdshot}.js DESTINATION .)
    return()
  endif()
  set(destination bin)
  if(WIN32)
    set(destination .)
  endif()
  foreach(program ${name} ${name}-sdl ${lcdshot})
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${destination})
    endif()
  endforeach()
endfunction()

# NAME-live and lib<NAME>-live.so, the application's objects alone, whose calls of the LCD
# resolve against the program: all of lcd is linked into it and exported.
function(_wristsim_live name names)
  set(objects)
  foreach(item IN LISTS ARGN)
    get_target_property(type ${item} TYPE)
    if(NOT type STREQUAL "OBJECT_LIBRARY")
      return()  # a static library would bring its own copy of the LCD
    endif()
    set_property(TARGET ${item} PROPERTY POSITION_INDEPENDENT_CODE ON)
    list(APPEND objects $<TARGET_OBJECTS:${item}>)
  endforeach()
  add_library(${name}-live-library SHARED ${objects})
  set_target_properties(${name}-live-library PROPERTIES OUTPUT_NAME ${name}-live
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_executable(${name}-live ${names})
  target_link_options(${name}-live PRIVATE
                      "LINKER:--whole-archive,$<TARGET_FILE:wristsim::lcd>,--no-whole-archive")
  target_link_libraries(${name}-live PRIVATE wristsim::main_live wristsim::res_objects)
  set_target_properties(${name}-live PROPERTIES ENABLE_EXPORTS ON
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(${name}-live ${name}-live-library)
endfunction()

function(wristsim_add_app name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LCDSHOT;PAGE;TITLE" "")
  set(sources)
  set(items)
  foreach(item IN LISTS arg_UNPARSED_ARGUMENTS)
    if(TARGET ${item})
      list(APPEND items ${item})
    else()
      list(APPEND sources ${item})
    endif()
  endforeach()
  if(sources)
    # Compiled once for every program of the application.
    add_library(${name}-objects OBJECT ${sources})
    target_link_libraries(${name}-objects PUBLIC wristsim::lcd)
    list(APPEND items ${name}-objects)
  endif()
  if(NOT items)
    message(FATAL_ERROR "wristsim_add_app(${name}): no sources")
  endif()
  set(lcdshot ${name}-lcdshot)
  if(arg_LCDSHOT)
    set(lcdshot ${arg_LCDSHOT})
  endif()
  _wristsim_names(${name} ${lcdshot})
  list(APPEND items ${names})
  set(page ${name})
  if(EMSCRIPTEN)
    # The page is ours (Emscripten's own breaks at -O2): the canvases, and the script loaded.
    if(arg_PAGE)
      set(page ${arg_PAGE})
    endif()
    _wristsim_program(${name} "" wristsim::main_web ${items})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${page})
    set(WRISTSIM_PAGE_SCRIPT ${page}.js)
    set(WRISTSIM_PAGE_TITLE ${name})
    if(arg_TITLE)
      set(WRISTSIM_PAGE_TITLE ${arg_TITLE})
    endif()
    set(WRISTSIM_PAGE_ICON ${page}-icon.png)
    configure_file(${WRISTSIM_PAGE_TEMPLATE} ${CMAKE_BINARY_DIR}/${page}.html @ONLY)
    configure_file(${WRISTSIM_PAGE_ICON_FILE} ${CMAKE_BINARY_DIR}/${page}-icon.png COPYONLY)
  elseif(WIN32)
    _wristsim_program(${name} WIN32 wristsim::main_win32 ${items})
  else()
    if(TARGET wristsim::main_x11)
      _wristsim_program(${name} "" wristsim::main_x11 ${items})
    endif()
    if(TARGET wristsim::main_sdl)
      _wristsim_program(${name}-sdl "" wristsim::main_sdl ${items})
    endif()
    if(TARGET wristsim::main_live)
      set(targets ${items})
      list(REMOVE_ITEM targets ${names})
      _wristsim_live(${name} ${names} ${targets})
    endif()
  endif()
  _wristsim_program(${lcdshot} "" wristsim::lcdshot_main ${items})
  if(EMSCRIPTEN)
    target_link_options(${lcdshot} PRIVATE ${WRISTSIM_NODE_LINK_OPTIONS})
  endif()
  _wristsim_install_programs(${name} ${lcdshot} ${page})
  set_property(GLOBAL PROPERTY WRISTSIM_LCDSHOT_${name} ${lcdshot})
  add_custom_target(${name}-screens)
endfunction()

function(wristsim_add_screen_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;APP;EXPECT" "ARGS;ENV")
  get_property(lcdshot GLOBAL PROPERTY WRISTSIM_LCDSHOT_${arg_APP})
  if(NOT arg_NAME OR NOT arg_EXPECT OR NOT lcdshot)
    message(FATAL_ERROR "wristsim_add_screen_test(NAME ${arg_NAME} APP ${arg_APP} ...): needs "
                        "NAME, EXPECT and an APP made by wristsim_add_app")
  endif()
  enable_testing()
  # A session's file (@FILE) is found beside the CMakeLists.txt, as the picture is.
  set(args)
  foreach(arg IN LISTS arg_ARGS)
    if(arg MATCHES "^@(.+)$")
      get_filename_component(file "${CMAKE_MATCH_1}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      set(arg "@${file}")
    endif()
    list(APPEND args "${arg}")
  endforeach()
  set(arg_ARGS ${args})
  get_filename_component(expect "${arg_EXPECT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(expect_dir "${expect}" DIRECTORY)
  set(format png)
  if(WIN32 OR EMSCRIPTEN)
    set(format ppm)
  endif()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screen-diffs)
  set(diff ${CMAKE_BINARY_DIR}/screen-diffs/${arg_NAME}.${format})
  # lcdshot names the command in its message when the picture differs.
  set(environment ${arg_ENV}
      "WRISTSIM_SCREENS_REMAKE=cmake --build ${CMAKE_BINARY_DIR} --target ${arg_APP}-screens")
  add_test(NAME ${arg_NAME} COMMAND ${lcdshot} ${arg_ARGS} --expect ${expect} --diff ${diff})
  set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${environment}")
  add_custom_target(${arg_NAME}-expected
    COMMAND ${CMAKE_COMMAND} -E make_directory ${expect_dir}
    COMMAND ${CMAKE_COMMAND} -E env ${arg_ENV} $<TARGET_FILE:${lcdshot}> ${arg_ARGS} -o ${expect}
    COMMENT "Writing the expected picture ${expect}"
    VERBATIM)
  add_dependencies(${arg_NAME}-expected ${lcdshot})
  add_dependencies(${arg_APP}-screens ${arg_NAME}-expected)
endfunction()
