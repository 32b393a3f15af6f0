# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Installed with the Windows kit (lib/wristsim/cmake/), it builds an application of one's own
# the same way, and finds that kit, wherever it was installed, without being told.
# The POSIX thread model, which GoogleTest needs (std::mutex); with -static its thread library
# is linked in, so the programs still need no DLL beyond the system's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WRISTSIM_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${WRISTSIM_MINGW_PREFIX}-gcc-posix ${WRISTSIM_MINGW_PREFIX}-gcc
             REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${WRISTSIM_MINGW_PREFIX}-g++-posix
             ${WRISTSIM_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${WRISTSIM_MINGW_PREFIX}-windres REQUIRED)

# Libraries and headers come from the MinGW sysroot only, never from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${WRISTSIM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A prefix named by CMAKE_PREFIX_PATH is searched as it stands, not inside the sysroot (a path
# under a root is not re-rooted); so is the prefix of the kit this file was installed with.
# Only packages are looked for there, and the kit's version file passes over a kit built for
# another system.
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
endforeach()
get_filename_component(wristsim_kit_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/wristsimConfig.cmake")
  list(APPEND CMAKE_FIND_ROOT_PATH ${wristsim_kit_prefix})
  list(APPEND CMAKE_PREFIX_PATH ${wristsim_kit_prefix})
endif()

# Tests built for Windows run under Wine.
find_program(WRISTSIM_WINE NAMES wine wine64)
if(WRISTSIM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WRISTSIM_WINE})
endif()

# pkg-config looks in the sysroot only: a host library must never be found for Windows.
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Every program is linked statically: it runs with the system's DLLs alone.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
