# Fails when a file of the window layer's core includes a header of a windowing system or of
# the operating system's processes and paths: those belong to the back ends (sdl_*, x11_*,
# win32_*) and to the system pieces (*_posix.*, *_win32.*), behind native.h and system.h.
#
#   cmake -DDIR=<platform/window> -P core_includes.cmake
#   cmake -DSELFTEST=<scratch dir> -P core_includes.cmake   (the check must catch a bad file)

set(FORBIDDEN
  "<SDL" "\"SDL" "<X11/" "<windows.h>" "<winuser.h>"
  "<spawn.h>" "<unistd.h>" "<sys/wait.h>" "<sys/types.h>" "<sys/stat.h>" "<fcntl.h>"
  "<dlfcn.h>" "<pthread.h>"
  "platform/window/sdl_" "platform/window/x11_" "platform/window/win32_"
  "_posix.h\"")

function(scan dir out)
  file(GLOB files "${dir}/*.h" "${dir}/*.cpp")
  set(found "")
  foreach(f IN LISTS files)
    get_filename_component(name "${f}" NAME)
    if(name MATCHES "^(sdl|x11|win32)_" OR name MATCHES "_(posix|win32)\\.")
      continue()
    endif()
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      foreach(bad IN LISTS FORBIDDEN)
        string(FIND "${line}" "${bad}" at)
        if(NOT at EQUAL -1)
          list(APPEND found "${name}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(SELFTEST)
  file(REMOVE_RECURSE "${SELFTEST}")
  file(WRITE "${SELFTEST}/wnd.cpp" "#include \"platform/window/wnd.h\"\n  #  include <SDL.h>\n")
  file(WRITE "${SELFTEST}/help.cpp" "#include <unistd.h>\n")
  file(WRITE "${SELFTEST}/sdl_window.cpp" "#include <SDL.h>\n")
  file(WRITE "${SELFTEST}/system_posix.cpp" "#include <spawn.h>\n")
  scan("${SELFTEST}" found)
  list(LENGTH found n)
  file(REMOVE_RECURSE "${SELFTEST}")
  if(NOT n EQUAL 2)
    message(FATAL_ERROR "the check found ${n} bad includes where there are 2: ${found}")
  endif()
  return()
endif()

scan("${DIR}" found)
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "the window layer's core includes OS headers:\n  ${text}")
endif()
