# The packages a user installs, made by CPack from the install rules in two components:
#   wristsim  the programs, the desktop entry, icons and metainfo, the font's licence
#             (the .deb `wristsim`; the whole of the Windows zip)
#   dev       the kit: headers, libraries and its CMake package (the .deb `wristsim-dev`),
#             made only once install rules name the component
# In a Linux build `cpack -G DEB` writes wristsim_<version>-1_<arch>.deb, its Depends worked
# out by dpkg-shlibdeps; in the Windows build `cpack -G ZIP` writes
# wristsim-<version>-win64.zip. scripts/package builds both.
set(WRISTSIM_HOMEPAGE "https://wristsim.invalid" CACHE STRING
    "Where the project is published: the package's home page, the metainfo's screenshot")
set(WRISTSIM_MAINTAINER "wristsim maintainers <maintainers@wristsim.invalid>" CACHE STRING
    "The packages' maintainer, as Debian writes it: name <address>")
set(WRISTSIM_RELEASE_DATE 2026-12-25)  # of the version in project()
set(WRISTSIM_APP_ID org.wristsim.Wristsim)  # the AppStream component's id

# The programs this build installs (app/, tools/).
if(WIN32)
  set(WRISTSIM_PROGRAMS wristsim.exe lcdshot.exe)
else()
  set(WRISTSIM_PROGRAMS lcdshot)
  if(WRISTSIM_X11)
    list(APPEND WRISTSIM_PROGRAMS wristsim)
  endif()
  if(WRISTSIM_SDL)
    list(APPEND WRISTSIM_PROGRAMS wristsim-sdl)
  endif()
endif()

set(dir ${CMAKE_CURRENT_LIST_DIR}/../packaging)
# What users may do with the programs: the licence, and the notice of the third-party parts
# they carry, which ends with the font's own licence in full.
if(NOT EXISTS ${WRISTSIM_FONT_LICENSE})
  message(FATAL_ERROR "The font's licence ${WRISTSIM_FONT_LICENSE} is missing: install Debian's "
                      "fonts-liberation2, or point WRISTSIM_FONT_LICENSE at the font's licence")
endif()
file(READ ${dir}/THIRD-PARTY.txt notice)
file(READ ${WRISTSIM_FONT_LICENSE} font_licence)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/THIRD-PARTY.txt CONTENT "${notice}\n${font_licence}")
if(WIN32)
  install(FILES ${dir}/README-windows.txt DESTINATION . RENAME README.txt)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${CMAKE_BINARY_DIR}/THIRD-PARTY.txt DESTINATION .)
elseif(NOT EMSCRIPTEN)
  # Each package's machine-readable copyright, where Debian looks for it.
  install(FILES ${dir}/copyright ${CMAKE_BINARY_DIR}/THIRD-PARTY.txt
          DESTINATION share/doc/wristsim)
  install(FILES ${dir}/copyright ${CMAKE_BINARY_DIR}/THIRD-PARTY.txt
          DESTINATION share/doc/wristsim-dev COMPONENT dev)
  set(programs ${WRISTSIM_PROGRAMS})
  list(TRANSFORM programs REPLACE "(.+)" "    <binary>\\1</binary>")
  list(JOIN programs "\n" WRISTSIM_PROVIDES)
  configure_file(${dir}/wristsim.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/${WRISTSIM_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${WRISTSIM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
endif()

set(CPACK_PACKAGE_NAME wristsim)
set(CPACK_PACKAGE_VENDOR "wristsim")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${WRISTSIM_HOMEPAGE})
set(CPACK_PACKAGE_CONTACT ${WRISTSIM_MAINTAINER})
set(CPACK_STRIP_FILES ON)

# Only the components that have files: an empty kit makes no package, and no error.
get_cmake_property(installed COMPONENTS)
set(CPACK_COMPONENTS_ALL)
foreach(component wristsim dev)
  if(component IN_LIST installed)
    list(APPEND CPACK_COMPONENTS_ALL ${component})
  endif()
endforeach()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # The programs alone, in one archive named as the package (the kit is for a build of
  # one's own, not for the zip).
  set(CPACK_COMPONENTS_ALL wristsim)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_FILE_NAME wristsim-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
  set(CPACK_DEBIAN_WRISTSIM_PACKAGE_NAME wristsim)
  # Each description's first line is the package's synopsis; CPack indents the rest.
  set(CPACK_DEBIAN_WRISTSIM_DESCRIPTION "Simulator of a wrist-worn pocket computer
One borderless window shaped like the device shows a picture of it, with the device's
102 x 64 pixel LCD emulated inside the display glass, running a temperature converter.
wristsim runs on X11, wristsim-sdl on SDL2; lcdshot writes the LCD's screens as pictures
without a window.")
  set(CPACK_DEBIAN_DEV_PACKAGE_NAME wristsim-dev)
  set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
  # The libraries are static: what they were linked against comes with the headers, and the
  # CMake package finds it again.
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
      "wristsim (= ${PROJECT_VERSION}-1), cmake, g++, pkg-config, libx11-dev, libxext-dev, \
libsdl2-dev, libwayland-dev, libpng-dev, libgif-dev")
  set(CPACK_DEBIAN_DEV_DESCRIPTION "Kit for applications on the wrist computer simulator
The headers, static libraries and CMake package with which an application is built into
a simulator of its own.")
endif()
include(CPack)
