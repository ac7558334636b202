# How Parvendo is compiled for Windows:
#   _WIN32_WINNT, WINVER: Windows 10 and later, whose 1903 release honours the manifest's UTF-8 code page.
#   UNICODE, _UNICODE: a Win32 name without its W or A ending is the W function, so none takes the
#                      ANSI code page by accident.
#   NOMINMAX, WIN32_LEAN_AND_MEAN: <windows.h> without min and max macros or the old sockets.
if(WIN32)
  add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
  # The launcher calls the engine's receipt, which the engine declares without an export mark.
  set(CMAKE_WINDOWS_EXPORT_ALL_SYMBOLS ON)
endif()

if(MINGW AND CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/MinGWRuntime.cmake)
  # The build's own tools (the template's packer, the sample list's writer) and the suites run
  # under Wine, with the libraries the build made on its DLL path.
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --dll-folder ${PARVENDO_OUTPUT_DIR})
  endif()
endif()

if(MSVC)
  # The sources are UTF-8, and so must be the program's strings; __cplusplus tells the truth; the
  # C runtime's advice to use its _s functions is for C code.
  add_compile_options(/utf-8 /Zc:__cplusplus /permissive-)
  add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
endif()
