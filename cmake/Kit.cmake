# The kit: every library an application's programs link, under the names wristsim_add_app
# uses (wristsim::...), in this tree and, once installed, for a project of its own:
#   find_package(wristsim CONFIG REQUIRED)
#   wristsim_add_app(stopwatch stopwatch.cpp)
include(GNUInstallDirs)
set(WRISTSIM_KIT_TARGETS
  gdi platform_res platform_system window window_headless window_xlib window_x11 window_sdl
  window_win32 window_web lcd device res_objects image_file lcdshot_main wristsim_app
  wristsim_main_x11 wristsim_main_sdl wristsim_main_win32 wristsim_main_web)
# The page an application's web build is shown on.
set(WRISTSIM_PAGE_TEMPLATE ${CMAKE_SOURCE_DIR}/platform/window/web/page.html)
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
  install(FILES ${WRISTSIM_PAGE_TEMPLATE} DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/wristsim
          COMPONENT dev)
endif()
set(wristsim_DIR ${CMAKE_BINARY_DIR}/kit)

install(TARGETS ${kit_targets} EXPORT wristsimTargets COMPONENT dev
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/wristsim/objects
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/lcd/include/wristsim
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(EXPORT wristsimTargets NAMESPACE wristsim:: COMPONENT dev
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/wristsim)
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
if(TARGET PkgConfig::LIBPNG)
  string(APPEND WRISTSIM_KIT_PKG "pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)\n")
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/wristsimConfig.cmake.in
               ${CMAKE_BINARY_DIR}/kit-install/wristsimConfig.cmake @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/kit-install/wristsimConfig.cmake
              ${CMAKE_SOURCE_DIR}/cmake/WristsimApp.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/wristsim COMPONENT dev)
