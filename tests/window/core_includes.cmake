# Fails when a file of the window layer's core folder includes a header of an operating
# system, a windowing system or a toolkit, or a file of a back end's folder: those belong to
# the back ends (one folder each below the core's) and to platform/system, behind native.h and
# system.h. The rule is by folder: whatever a file is named, in the core folder it is core.
#
#   cmake -DDIR=<platform/window> -P core_includes.cmake
#   cmake -DSELFTEST=<scratch dir> -P core_includes.cmake   (the check must catch bad files)

set(FORBIDDEN
  # windowing systems and toolkits
  "<SDL" "\"SDL" "<X11/" "<xcb/" "<wayland-" "<xkbcommon/" "<emscripten" "<windows.h>"
  "<winuser.h>" "<windowsx.h>"
  # processes, files and paths
  "<spawn.h>" "<unistd.h>" "<sys/" "<fcntl.h>" "<dlfcn.h>" "<pthread.h>" "<signal.h>"
  # a system piece's own header
  "_posix.h\"" "_win32.h\"")
# A header of a folder below the core's: a back end's.
set(BACK_END_HEADER "platform/window/[A-Za-z0-9_]+/")

function(scan dir out)
  file(GLOB files LIST_DIRECTORIES false "${dir}/*")
  set(found "")
  foreach(f IN LISTS files)
    get_filename_component(name "${f}" NAME)
    if(NOT name MATCHES "\\.(h|hpp|c|cc|cpp|inc)$")
      continue()
    endif()
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      set(bad_line FALSE)
      foreach(bad IN LISTS FORBIDDEN)
        string(FIND "${line}" "${bad}" at)
        if(NOT at EQUAL -1)
          set(bad_line TRUE)
        endif()
      endforeach()
      if(line MATCHES "${BACK_END_HEADER}")
        set(bad_line TRUE)
      endif()
      if(bad_line)
        list(APPEND found "${name}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(SELFTEST)
  file(REMOVE_RECURSE "${SELFTEST}")
  file(WRITE "${SELFTEST}/wnd.cpp" "#include \"platform/window/wnd.h\"\n  #  include <SDL.h>\n")
  file(WRITE "${SELFTEST}/help.cpp" "#include <unistd.h>\n#include \"platform/system/system.h\"\n")
  # Named like a back end's file, but in the core folder: core all the same.
  file(WRITE "${SELFTEST}/wayland_window.cpp" "#include <wayland-client.h>\n")
  file(WRITE "${SELFTEST}/dialog.cpp" "#include \"platform/window/x11/x11_internal.h\"\n")
  # A back end's own folder may include its system's headers.
  file(WRITE "${SELFTEST}/sdl/sdl_window.cpp" "#include <SDL.h>\n")
  file(WRITE "${SELFTEST}/web/web_window.cpp" "#include <emscripten.h>\n")
  scan("${SELFTEST}" found)
  list(LENGTH found n)
  file(REMOVE_RECURSE "${SELFTEST}")
  if(NOT n EQUAL 4)
    message(FATAL_ERROR "the check found ${n} bad includes where there are 4: ${found}")
  endif()
  return()
endif()

scan("${DIR}" found)
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "the window layer's core includes OS or back-end headers:\n  ${text}")
endif()
