# Installs the programs' component of the build BUILD into OUT and checks what a user gets:
# exactly the expected files, programs without debug information, the validators' verdict on
# the desktop entry and the metainfo (Linux), then the package CPack makes: the .deb's
# Depends worked out from the programs, or the zip's name and contents (Windows).
cmake_minimum_required(VERSION 3.20)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "`${command}` failed (${status}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# expect_files(DIR WHAT FILE...): DIR holds exactly these files.
function(expect_files dir what)
  file(GLOB_RECURSE found RELATIVE ${dir} ${dir}/*)
  list(SORT found)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n  " found "${found}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "${what} holds\n  ${found}\nwhere it should hold\n  ${expected}")
  endif()
endfunction()

string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
file(REMOVE_RECURSE ${OUT})
set(root ${OUT}/root/usr)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${root} --component wristsim)

if(WINDOWS)
  set(files ${PROGRAMS} README.txt LICENSE.txt THIRD-PARTY.txt)
  set(bin ${root})
else()
  set(files share/applications/wristsim.desktop share/doc/wristsim/copyright
            share/doc/wristsim/THIRD-PARTY.txt
            share/metainfo/${APP_ID}.metainfo.xml)
  foreach(size 16 32 48 64 128 256)
    list(APPEND files share/icons/hicolor/${size}x${size}/apps/wristsim.png)
  endforeach()
  foreach(program ${PROGRAMS})
    list(APPEND files bin/${program})
  endforeach()
  set(bin ${root}/bin)
endif()
expect_files(${root} "The install" ${files})

foreach(program ${PROGRAMS})
  run(${OBJDUMP} -h ${bin}/${program})
  if(output MATCHES "\\.debug_")
    message(FATAL_ERROR "${program} is installed with its debug information")
  endif()
endforeach()

if(NOT WINDOWS)
  run(${DESKTOP_FILE_VALIDATE} ${root}/share/applications/wristsim.desktop)
  # The metainfo, and the desktop entry it launches, as software centres read them.
  run(${APPSTREAMCLI} validate-tree --no-net ${OUT}/root)
endif()

run(cpack --config ${BUILD}/CPackConfig.cmake -B ${OUT}/packages)
if(WINDOWS)
  set(zip ${OUT}/packages/wristsim-${VERSION}-win64.zip)
  if(NOT EXISTS ${zip})
    message(FATAL_ERROR "cpack made no ${zip}")
  endif()
  file(MAKE_DIRECTORY ${OUT}/unzipped)
  run(${CMAKE_COMMAND} -E chdir ${OUT}/unzipped ${CMAKE_COMMAND} -E tar xf ${zip})
  list(TRANSFORM files PREPEND wristsim-${VERSION}-win64/)
  expect_files(${OUT}/unzipped "The zip" ${files})
else()
  file(GLOB debs ${OUT}/packages/wristsim_*.deb)
  get_filename_component(deb "${debs}" NAME)
  if(NOT deb MATCHES "^wristsim_${VERSION}-1_[a-z0-9]+\\.deb$")
    message(FATAL_ERROR "cpack made ${debs}, not one wristsim_${VERSION}-1_<arch>.deb")
  endif()
  run(${DPKG_DEB} -f ${debs} Depends)
  # Worked out from the programs: the C library, and the X library of the X11 program.
  if(NOT output MATCHES "(^|, )libc6 \\(>= [0-9.]+\\)" OR
     ("wristsim" IN_LIST PROGRAMS AND NOT output MATCHES "(^|, )libx11-6"))
    message(FATAL_ERROR "The .deb's Depends are wrong: ${output}")
  endif()
  run(${DPKG_DEB} -c ${debs})
  if(NOT output MATCHES " \\./usr/share/doc/wristsim/copyright\n")
    message(FATAL_ERROR "The .deb has no machine-readable copyright:\n${output}")
  endif()
  # The kit beside it: its headers, its libraries and CMake package in a folder of their own,
  # the documents and the examples, and the programs' package it goes with.
  file(GLOB devs ${OUT}/packages/wristsim-dev_${VERSION}-1_*.deb)
  if(NOT devs)
    message(FATAL_ERROR "cpack made no wristsim-dev package beside ${deb}")
  endif()
  run(${DPKG_DEB} -c ${devs})
  foreach(file include/wristsim/lcd_app.h lib/wristsim/cmake/wristsimConfig.cmake
               lib/wristsim/liblcd.a share/doc/wristsim-dev/lcd.md
               share/doc/wristsim-dev/lcd/arcs.png
               share/doc/wristsim-dev/examples/stopwatch/stopwatch.cpp
               share/doc/wristsim-dev/copyright)
    if(NOT output MATCHES " \\./usr/${file}\n")
      message(FATAL_ERROR "wristsim-dev lacks /usr/${file}:\n${output}")
    endif()
  endforeach()
  if(output MATCHES " \\./usr/lib/[^/\n]+\\.a\n")
    message(FATAL_ERROR "wristsim-dev puts libraries straight into /usr/lib:\n${output}")
  endif()
  run(${DPKG_DEB} -f ${devs} Depends)
  if(NOT output MATCHES "wristsim \\(= ${VERSION}-1\\)")
    message(FATAL_ERROR "wristsim-dev does not depend on its wristsim: ${output}")
  endif()
endif()
