# glibc's own sincos, carried in the lcd library instead of loading libm.so for it.
#
# The arcs' pixels are those of glibc's sincos, which has three builds (FMA, FMA4, SSE2) that
# differ in the last bit for about one angle in a thousand; libm.so picks one for the CPU. The
# simulator needs nothing else of libm, whose load maps and relocates about 600 KB of it. Here
# the three builds are taken from glibc's static libm, their names made private to the
# program, and lcd/sincos.cpp picks among them as libm.so does, so every angle gives the bits
# it gave before. Where the archive or its parts are missing (another C library, another
# architecture, a glibc laid out otherwise) the lcd library calls libm as before.
#
# Sets WRISTSIM_GLIBC_SINCOS_OBJECT to the object to build into lcd, or leaves it empty.
set(WRISTSIM_GLIBC_SINCOS_OBJECT "")
option(WRISTSIM_GLIBC_SINCOS "Carry glibc's sincos instead of loading libm.so (glibc, x86-64)" ON)

function(wristsim_find_glibc_sincos)
  if(NOT WRISTSIM_GLIBC_SINCOS OR EMSCRIPTEN OR WIN32 OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux"
     OR NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64" OR NOT CMAKE_OBJCOPY OR NOT CMAKE_AR)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=libm.a
                  OUTPUT_VARIABLE libm OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT IS_ABSOLUTE "${libm}" OR NOT EXISTS "${libm}")
    return()
  endif()
  # Debian's libm.a is a linker script naming the versioned archive (and libmvec's).
  file(READ "${libm}" head LIMIT 4096 HEX)
  if(NOT head MATCHES "^213c617263683e0a")  # "!<arch>\n"
    file(READ "${libm}" script LIMIT 4096)
    if(NOT script MATCHES "GROUP *\\( *([^ )]*/libm-[^ )]*\\.a)")
      return()
    endif()
    set(libm "${CMAKE_MATCH_1}")
  endif()
  set(members s_sincos.o s_sincos-fma.o s_sincos-fma4.o branred.o sincostab.o)
  execute_process(COMMAND ${CMAKE_AR} t "${libm}" OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
  if(failed)
    return()
  endif()
  string(REPLACE "\n" ";" listed "${listed}")
  foreach(m IN LISTS members)
    if(NOT m IN_LIST listed)
      message(STATUS "glibc's sincos: ${libm} has no ${m}; the programs load libm")
      return()
    endif()
  endforeach()
  set(dir ${CMAKE_BINARY_DIR}/glibc_sincos)
  set(object ${dir}/glibc_sincos.o)
  file(MAKE_DIRECTORY ${dir}/parts)
  # The three builds under names of ours; the rest local, and the archive's IFUNC entry
  # (whose resolver reads glibc's private CPU data) dropped. errno becomes a variable of ours:
  # glibc's is private to it, and nothing here reads what sincos would set there.
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${CMAKE_AR} x "${libm}" ${members}
    COMMAND ${CMAKE_LINKER} -r -o ${dir}/all.o ${members}
    COMMAND ${CMAKE_OBJCOPY} --strip-symbol=sincos --strip-symbol=__sincos
            --strip-symbol=sincosf32x --strip-symbol=sincosf64
            --redefine-sym __sincos_fma=wristsim_glibc_sincos_fma
            --redefine-sym __sincos_fma4=wristsim_glibc_sincos_fma4
            --redefine-sym __sincos_sse2=wristsim_glibc_sincos_sse2
            --redefine-sym errno=wristsim_glibc_sincos_errno
            --redefine-sym _dl_x86_cpu_features=wristsim_glibc_sincos_unused
            --localize-symbol=__branred --localize-symbol=__sincostab ${dir}/all.o ${object}
    WORKING_DIRECTORY ${dir}/parts
    DEPENDS "${libm}"
    COMMENT "Taking glibc's sincos from ${libm}"
    VERBATIM)
  set(WRISTSIM_GLIBC_SINCOS_OBJECT ${object} PARENT_SCOPE)
endfunction()
wristsim_find_glibc_sincos()
