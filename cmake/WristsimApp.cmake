# The kit's functions, for the tree's own applications and for a project that has found the
# installed kit (find_package(wristsim CONFIG REQUIRED)).
#
# wristsim_add_app(NAME <source or library>... [LCDSHOT <program>] [PAGE <page>])
#   Makes the simulator running the LCD application given by the sources (and libraries):
#   NAME on X11 and NAME-sdl on SDL2 where the kit has them, NAME.exe on Windows, the page
#   NAME.html with NAME.js and NAME.wasm under Emscripten (PAGE names them otherwise), and its
#   headless lcdshot, NAME-lcdshot unless LCDSHOT names it (under Emscripten a script for
#   node). The application defines g_lcdApp (<wristsim/lcd_app.h>) and draws through
#   <wristsim/lcd.h>.
#
# wristsim_add_screen_test(NAME <test> APP <app> ARGS <lcdshot argument>... EXPECT <picture>)
#   A test that runs the application's lcdshot with ARGS and --expect <picture> (PNG or PPM,
#   relative to the current source folder). The target <app>-screens writes every expected
#   picture of the application's tests anew; a test never writes its own.

function(_wristsim_program program kind entry)
  add_executable(${program} ${kind})
  target_link_libraries(${program} PRIVATE ${ARGN} ${entry} wristsim::res_objects)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

function(wristsim_add_app name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LCDSHOT;PAGE" "")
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
  if(EMSCRIPTEN)
    # The page is ours (Emscripten's own breaks at -O2): the canvases, and the script loaded.
    set(page ${name})
    if(arg_PAGE)
      set(page ${arg_PAGE})
    endif()
    _wristsim_program(${name} "" wristsim::main_web ${items})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${page})
    set(WRISTSIM_PAGE_SCRIPT ${page}.js)
    configure_file(${WRISTSIM_PAGE_TEMPLATE} ${CMAKE_BINARY_DIR}/${page}.html @ONLY)
  elseif(WIN32)
    _wristsim_program(${name} WIN32 wristsim::main_win32 ${items})
  else()
    if(TARGET wristsim::main_x11)
      _wristsim_program(${name} "" wristsim::main_x11 ${items})
    endif()
    if(TARGET wristsim::main_sdl)
      _wristsim_program(${name}-sdl "" wristsim::main_sdl ${items})
    endif()
  endif()
  set(lcdshot ${name}-lcdshot)
  if(arg_LCDSHOT)
    set(lcdshot ${arg_LCDSHOT})
  endif()
  _wristsim_program(${lcdshot} "" wristsim::lcdshot_main ${items})
  # lcdshot --help names the application it runs.
  set(named ${CMAKE_CURRENT_BINARY_DIR}/${lcdshot}-name.cpp)
  file(CONFIGURE OUTPUT ${named} CONTENT "extern const char kLcdshotApp[] = \"${name}\";\n")
  target_sources(${lcdshot} PRIVATE ${named})
  if(EMSCRIPTEN)
    target_link_options(${lcdshot} PRIVATE ${WRISTSIM_NODE_LINK_OPTIONS})
  endif()
  set_property(GLOBAL PROPERTY WRISTSIM_LCDSHOT_${name} ${lcdshot})
  add_custom_target(${name}-screens)
endfunction()

function(wristsim_add_screen_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;APP;EXPECT" "ARGS")
  get_property(lcdshot GLOBAL PROPERTY WRISTSIM_LCDSHOT_${arg_APP})
  if(NOT arg_NAME OR NOT arg_EXPECT OR NOT lcdshot)
    message(FATAL_ERROR "wristsim_add_screen_test(NAME ${arg_NAME} APP ${arg_APP} ...): needs "
                        "NAME, EXPECT and an APP made by wristsim_add_app")
  endif()
  get_filename_component(expect "${arg_EXPECT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME ${arg_NAME} COMMAND ${lcdshot} ${arg_ARGS} --expect ${expect})
  add_custom_target(${arg_NAME}-expected
    COMMAND ${lcdshot} ${arg_ARGS} -o ${expect}
    COMMENT "Writing the expected picture ${expect}"
    VERBATIM)
  add_dependencies(${arg_APP}-screens ${arg_NAME}-expected)
endfunction()
