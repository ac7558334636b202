# The instrumented builds, each in a build folder of its own: `make sanitize` runs the suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, `make fuzz` builds the libFuzzer
# targets of tests/fuzz with clang. Every target is instrumented, the program the tests
# start included, so a fault shows where it happens.
option(PARVENDO_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PARVENDO_FUZZ "Build the libFuzzer targets of tests/fuzz (clang only)" OFF)

set(parvendo_sanitizer_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

if(PARVENDO_SANITIZE)
  add_compile_options(${parvendo_sanitizer_flags})
  add_link_options(${parvendo_sanitizer_flags})
endif()

if(PARVENDO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PARVENDO_FUZZ needs clang (CC=clang CXX=clang++): libFuzzer ships with it")
  endif()
  # The libraries get libFuzzer's coverage without its main; the fuzz targets link it.
  add_compile_options(-fsanitize=fuzzer-no-link ${parvendo_sanitizer_flags})
  add_link_options(${parvendo_sanitizer_flags})
endif()
