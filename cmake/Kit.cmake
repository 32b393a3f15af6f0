# The kit: every library an application's programs link, under the names wristsim_add_app
# uses (wristsim::...), in this tree and, once installed, for a project of its own:
#   find_package(wristsim CONFIG REQUIRED)
#   wristsim_add_app(stopwatch stopwatch.cpp)
# Installed as the component `dev`: the headers in include/wristsim/, everything else in
# lib/wristsim/ (libraries, objects, the CMake package in lib/wristsim/cmake/, the page
# template of the web build, the MinGW-w64 toolchain file of the Windows build), a folder no
# other package has. The Windows kit installs only when asked for by its component
# (`cmake --install build-win --component dev`), so that an install of the programs is the
# programs alone, as the zip is.
include(GNUInstallDirs)
set(WRISTSIM_KIT_DIR ${CMAKE_INSTALL_LIBDIR}/wristsim)
set(WRISTSIM_KIT_CMAKE_DIR ${WRISTSIM_KIT_DIR}/cmake)
set(kit_install COMPONENT dev)
if(WIN32)
  list(APPEND kit_install EXCLUDE_FROM_ALL)
endif()
set(WRISTSIM_KIT_TARGETS
  gdi platform_res platform_system window window_headless window_xlib window_x11 window_sdl
  window_win32 window_web lcd device res_objects image_file lcdshot_main wristsim_app
  wristsim_main_x11 wristsim_main_sdl wristsim_main_win32 wristsim_main_web wristsim_main_live)
# The page an application's web build is shown on.
set(WRISTSIM_PAGE_TEMPLATE ${CMAKE_SOURCE_DIR}/platform/window/web/page.html)
set(WRISTSIM_PAGE_ICON_FILE ${CMAKE_SOURCE_DIR}/docs/icon.png)
set(kit_targets)
foreach(target IN LISTS WRISTSIM_KIT_TARGETS)
  if(TARGET ${target})
    string(REGEX REPLACE "^wristsim_" "" exported ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${exported})
    add_library(wristsim::${exported} ALIAS ${target})
    list(APPEND kit_targets ${target})
  endif()
endforeach()

# A sanitized kit needs its runtime in every program that links it.
if(WRISTSIM_SANITIZE)
  target_link_options(gdi INTERFACE -fsanitize=address,undefined)
endif()

# An application in this tree finds the kit as one outside it would, without installing it.
file(WRITE ${CMAKE_BINARY_DIR}/kit/wristsimConfig.cmake
     "include(\"${CMAKE_SOURCE_DIR}/cmake/WristsimApp.cmake\")\n")
if(EMSCRIPTEN)
  install(FILES ${WRISTSIM_PAGE_TEMPLATE} DESTINATION ${WRISTSIM_KIT_CMAKE_DIR} ${kit_install})
  install(FILES ${WRISTSIM_PAGE_ICON_FILE} DESTINATION ${WRISTSIM_KIT_CMAKE_DIR} ${kit_install})
endif()
if(WIN32)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
          DESTINATION ${WRISTSIM_KIT_CMAKE_DIR} ${kit_install})
endif()
set(wristsim_DIR ${CMAKE_BINARY_DIR}/kit)

install(TARGETS ${kit_targets} EXPORT wristsimTargets ${kit_install}
        ARCHIVE DESTINATION ${WRISTSIM_KIT_DIR}
        OBJECTS DESTINATION ${WRISTSIM_KIT_DIR}/objects
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/lcd/include/wristsim
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} ${kit_install})
install(EXPORT wristsimTargets NAMESPACE wristsim:: ${kit_install}
        DESTINATION ${WRISTSIM_KIT_CMAKE_DIR})
# What the libraries were linked against, found again by the config.
set(WRISTSIM_KIT_X11 FALSE)
if(TARGET window_xlib)
  set(WRISTSIM_KIT_X11 TRUE)
endif()
set(WRISTSIM_KIT_PKG)
if(TARGET window_sdl)
  string(APPEND WRISTSIM_KIT_PKG "pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)\n")
endif()
if(TARGET window_sdl AND TARGET PkgConfig::WAYLAND_CLIENT)
  string(APPEND WRISTSIM_KIT_PKG
         "pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)\n")
endif()
if(NOT WIN32 AND NOT EMSCRIPTEN)
  string(APPEND WRISTSIM_KIT_PKG "find_dependency(GIF)\n")  # lcdshot --gif
endif()
if(TARGET PkgConfig::LIBPNG)
  string(APPEND WRISTSIM_KIT_PKG "pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)\n")
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/wristsimConfig.cmake.in
               ${CMAKE_BINARY_DIR}/kit-install/wristsimConfig.cmake @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/wristsimConfigVersion.cmake.in
               ${CMAKE_BINARY_DIR}/kit-install/wristsimConfigVersion.cmake @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/kit-install/wristsimConfig.cmake
              ${CMAKE_BINARY_DIR}/kit-install/wristsimConfigVersion.cmake
              ${CMAKE_SOURCE_DIR}/cmake/WristsimApp.cmake
        DESTINATION ${WRISTSIM_KIT_CMAKE_DIR} ${kit_install})
# For application writers: the drawing calls with their pictures, and the example.
if(NOT WIN32 AND NOT EMSCRIPTEN)
  set(kit_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/wristsim-dev)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/lcd.md DESTINATION ${kit_doc} ${kit_install})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/lcd DESTINATION ${kit_doc} ${kit_install})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples DESTINATION ${kit_doc} ${kit_install})
endif()
