# CMake toolchain file for Windows x86-64 with Debian's MinGW-w64, the POSIX-thread compilers
# (std::thread and std::mutex need them). The third-party libraries are the static ones that
# scripts/windows-deps.sh builds into one prefix, named by the cache variable or environment
# variable PARVENDO_WINDOWS_DEPS; zlib is Debian's libz-mingw-w64-dev under the compilers' own
# root. Qt for the window is the prefix of scripts/windows-qt.sh, named by PARVENDO_WINDOWS_QT the
# same way. Nothing is searched on the build machine but its programs, and pkg-config sees only the
# libraries' prefix and the compilers' root. Tests are not run through an emulator from here: the
# caller decides how to run them.
#
# libgcc and libstdc++ stay DLLs: linking libgcc statically while libstdc++ is a DLL would give
# each module its own std::call_once state.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(PARVENDO_MINGW_ROOT /usr/x86_64-w64-mingw32)
if(NOT PARVENDO_WINDOWS_DEPS AND DEFINED ENV{PARVENDO_WINDOWS_DEPS})
  set(PARVENDO_WINDOWS_DEPS "$ENV{PARVENDO_WINDOWS_DEPS}")
endif()
set(PARVENDO_WINDOWS_DEPS "${PARVENDO_WINDOWS_DEPS}" CACHE PATH
    "Prefix of the Windows third-party libraries (the output of scripts/windows-deps.sh)")
if(NOT PARVENDO_WINDOWS_QT AND DEFINED ENV{PARVENDO_WINDOWS_QT})
  set(PARVENDO_WINDOWS_QT "$ENV{PARVENDO_WINDOWS_QT}")
endif()
set(PARVENDO_WINDOWS_QT "${PARVENDO_WINDOWS_QT}" CACHE PATH
    "Prefix of Qt for Windows, for the window (the output of scripts/windows-qt.sh); empty without it")
# The checks CMake compiles in projects of their own read this file again and need the prefixes too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PARVENDO_WINDOWS_DEPS PARVENDO_WINDOWS_QT)

set(CMAKE_FIND_ROOT_PATH ${PARVENDO_WINDOWS_DEPS} ${PARVENDO_WINDOWS_QT} ${PARVENDO_MINGW_ROOT})
# That Qt was built with Debian's host Qt tools (moc, rcc, uic), and its packages run those.
if(PARVENDO_WINDOWS_QT)
  set(QT_HOST_PATH /usr CACHE PATH "Prefix of the host Qt whose tools the Windows Qt uses")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The host Qt's CMake packages")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The prefix holds static libraries only, zlib's included (a link to Debian's libz.a); FindZLIB
# is told so, or it would take zlib's import library and the program would need zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

set(pkg_config_libdir)
if(PARVENDO_WINDOWS_DEPS)
  list(APPEND pkg_config_libdir ${PARVENDO_WINDOWS_DEPS}/lib/pkgconfig)
endif()
if(IS_DIRECTORY ${PARVENDO_MINGW_ROOT}/lib/pkgconfig)
  list(APPEND pkg_config_libdir ${PARVENDO_MINGW_ROOT}/lib/pkgconfig)
endif()
string(REPLACE ";" ":" pkg_config_libdir "${pkg_config_libdir}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_libdir}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
unset(pkg_config_libdir)
