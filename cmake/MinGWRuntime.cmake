# The MinGW-w64 runtime a cross-built program loads: the C++ library, GCC's support library and
# the POSIX threads the posix-thread compiler builds on. They stay DLLs (linking libgcc statically
# while libstdc++ is a DLL gives each module its own std::call_once state) and are installed
# beside the program; in the build folder the programs find them on Wine's DLL path
# (scripts/wine-run.sh).
#   PARVENDO_MINGW_RUNTIME  the three DLLs' paths
set(PARVENDO_MINGW_RUNTIME)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${library} is")
  endif()
  cmake_path(NORMAL_PATH found)
  list(APPEND PARVENDO_MINGW_RUNTIME ${found})
endforeach()
