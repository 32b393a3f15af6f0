# wristsim_wayland_glue(VAR SIDE XML...): the glue wayland-scanner makes for protocols of
# Debian's wayland-protocols (XML paths under its pkgdatadir, such as
# stable/xdg-shell/xdg-shell.xml) on the client or the server SIDE, at build time, in the
# calling folder's build folder `protocols/`, which callers add to their include path. VAR is
# set to the headers and sources to compile, or left empty where wayland-scanner or
# wayland-protocols is missing.
function(wristsim_wayland_glue var side)
  set(${var} "" PARENT_SCOPE)
  find_program(WAYLAND_SCANNER wayland-scanner)
  pkg_get_variable(protocols wayland-protocols pkgdatadir)
  if(NOT WAYLAND_SCANNER OR NOT protocols)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/protocols)
  file(MAKE_DIRECTORY ${dir})
  set(glue)
  foreach(xml IN LISTS ARGN)
    get_filename_component(stem ${xml} NAME_WE)
    set(source ${protocols}/${xml})
    add_custom_command(
      OUTPUT ${dir}/${stem}-${side}-protocol.h ${dir}/${stem}-protocol.c
      COMMAND ${WAYLAND_SCANNER} ${side}-header ${source} ${dir}/${stem}-${side}-protocol.h
      COMMAND ${WAYLAND_SCANNER} private-code ${source} ${dir}/${stem}-protocol.c
      DEPENDS ${source}
      VERBATIM)
    list(APPEND glue ${dir}/${stem}-${side}-protocol.h ${dir}/${stem}-protocol.c)
  endforeach()
  set(${var} ${glue} PARENT_SCOPE)
endfunction()
