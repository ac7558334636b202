# Every library Parvendo builds against, found once, each as one imported target
# that the CMakeLists.txt files below link by this name:
#   PkgConfig::libcurl PkgConfig::gumbo PkgConfig::uchardet Iconv::Iconv
#   PkgConfig::pugixml PkgConfig::libzip PkgConfig::stb PkgConfig::xlsxwriter
#   Qt6::Widgets (with PARVENDO_WITH_GUI) Threads::Threads
# and, with the tests: GTest::gtest GTest::gtest_main PkgConfig::cpp-httplib ZLIB::ZLIB,
# with the fuzz targets: ZLIB::ZLIB (the tests' helpers they use write gzip bodies),
# with the benchmarks: benchmark::benchmark.
# On Debian they come from pkg-config. Under vcpkg (vcpkg.json), which installs CMake packages
# instead, cmake/VcpkgDependencies.cmake makes targets of the same names from those packages.
if(VCPKG_TOOLCHAIN)
  include(${CMAKE_CURRENT_LIST_DIR}/VcpkgDependencies.cmake)
else()
  find_package(PkgConfig REQUIRED)

  pkg_check_modules(libcurl REQUIRED IMPORTED_TARGET libcurl)
  pkg_check_modules(gumbo REQUIRED IMPORTED_TARGET gumbo)
  pkg_check_modules(uchardet REQUIRED IMPORTED_TARGET uchardet)
  pkg_check_modules(pugixml REQUIRED IMPORTED_TARGET pugixml)
  pkg_check_modules(libzip REQUIRED IMPORTED_TARGET libzip)
  pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)
  # Debian ships stb's image reader and writer compiled as libstb; where stb is headers only (the
  # Windows libraries of scripts/windows-deps.sh) the build compiles them once itself.
  if(NOT stb_LIBRARIES)
    add_library(parvendo_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_implementation.c)
    target_include_directories(parvendo_stb PRIVATE ${stb_INCLUDE_DIRS})
    target_link_libraries(PkgConfig::stb INTERFACE parvendo_stb)
  endif()
  # The engine writes its list of failed patents with it, the shipped sample list is written with it
  # at build time, and the tests write their lists with it.
  pkg_check_modules(xlsxwriter REQUIRED IMPORTED_TARGET xlsxwriter)
  if(PARVENDO_BUILD_TESTS)
    pkg_check_modules(cpp-httplib REQUIRED IMPORTED_TARGET cpp-httplib)
  endif()
endif()

# Windows decodes pages through its own code pages.
if(NOT WIN32)
  find_package(Iconv REQUIRED)
endif()
if(PARVENDO_WITH_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
endif()
find_package(Threads REQUIRED)

if(PARVENDO_BUILD_TESTS OR PARVENDO_FUZZ)
  find_package(ZLIB REQUIRED)
endif()
if(PARVENDO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  if(PARVENDO_BUILD_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()
