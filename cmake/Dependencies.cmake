# Every library of cmake/dependencies.txt that this build needs, found once. The CMakeLists.txt
# files below link each one by a single name on every system:
#   deps::<name>  a library the list finds by pkg-config: deps::libcurl deps::gumbo deps::uchardet
#                 deps::pugixml deps::libzip deps::stb deps::xlsxwriter, with the tests deps::cpp-httplib
#   a CMake package's own imported targets: ZLIB::ZLIB, Qt6::Widgets (with PARVENDO_WITH_GUI), with
#                 the tests GTest::gtest GTest::gtest_main, with the benchmarks benchmark::benchmark
#   the C library's Iconv::Iconv (not on Windows, which decodes pages through its own code pages)
#                 and Threads::Threads
# On Debian and in the Windows cross build (cmake/MinGW.cmake) deps::<name> is the library as
# pkg-config gives it. Under vcpkg (vcpkg.json), which installs CMake packages instead,
# cmake/VcpkgDependencies.cmake makes it from those packages.
# PARVENDO_CURL_PREFIX, when set, names the static libcurl of scripts/linux-curl.sh (as `make`
# builds): deps::libcurl is that library, with OpenSSL and zlib of the system, and none of its
# symbols leaves the library that takes it in.
set(PARVENDO_CURL_PREFIX "" CACHE PATH "A prefix of scripts/linux-curl.sh to link libcurl from")
include(${CMAKE_CURRENT_LIST_DIR}/DependencyList.cmake)
dependency_list_read(${CMAKE_CURRENT_LIST_DIR}/dependencies.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/dependencies.txt)

# Whether this build needs the row `name` of the list, as the build's options say what it builds.
function(dependency_needed name result)
  set(needed FALSE)
  foreach(part IN LISTS dependency_${name}_for)
    if(NOT part MATCHES "^(program|window|tests|bench|fuzz)$")
      message(FATAL_ERROR "cmake/dependencies.txt: ${name} is for ${part}, which is not a part the build knows")
    endif()
    if(part STREQUAL "program"
       OR (part STREQUAL "window" AND PARVENDO_WITH_GUI)
       OR (part STREQUAL "tests" AND PARVENDO_BUILD_TESTS)
       OR (part STREQUAL "bench" AND PARVENDO_BUILD_TESTS AND PARVENDO_BUILD_BENCH)
       OR (part STREQUAL "fuzz" AND PARVENDO_FUZZ))
      set(needed TRUE)
    endif()
  endforeach()
  set(${result} ${needed} PARENT_SCOPE)
endfunction()

if(VCPKG_TOOLCHAIN)
  include(${CMAKE_CURRENT_LIST_DIR}/VcpkgDependencies.cmake)
else()
  find_package(PkgConfig REQUIRED)
endif()

# Found here, not in a function, so that what a package's configuration leaves in the variables
# (Qt's install folders among them) stays in view. The list's tools are found by those who run them.
foreach(name IN LISTS dependency_names)
  set(found_by "${dependency_${name}_found_by}")
  if(NOT found_by)
    continue()
  endif()
  dependency_needed(${name} needed)
  if(NOT needed)
    continue()
  endif()
  if(name STREQUAL "libcurl" AND PARVENDO_CURL_PREFIX)
    find_package(OpenSSL REQUIRED)
    add_library(deps::libcurl STATIC IMPORTED GLOBAL)
    set_target_properties(deps::libcurl PROPERTIES
      IMPORTED_LOCATION "${PARVENDO_CURL_PREFIX}/lib/libcurl.a"
      INTERFACE_INCLUDE_DIRECTORIES "${PARVENDO_CURL_PREFIX}/include"
      INTERFACE_COMPILE_DEFINITIONS CURL_STATICLIB
      INTERFACE_LINK_LIBRARIES "OpenSSL::SSL;OpenSSL::Crypto;ZLIB::ZLIB;Threads::Threads"
      INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,libcurl.a")
  elseif(found_by MATCHES "^pkg-config:(.+)$")
    if(VCPKG_TOOLCHAIN)
      string(MAKE_C_IDENTIFIER "deps_from_vcpkg_${name}" maker)
      if(NOT COMMAND ${maker})
        message(FATAL_ERROR "cmake/VcpkgDependencies.cmake has no ${maker}() to make deps::${name} from vcpkg's packages")
      endif()
      cmake_language(CALL ${maker})
    else()
      pkg_check_modules(${name} REQUIRED IMPORTED_TARGET GLOBAL ${CMAKE_MATCH_1})
      add_library(deps::${name} ALIAS PkgConfig::${name})
    endif()
  elseif(found_by MATCHES "^cmake:([^:]+)$")
    find_package(${CMAKE_MATCH_1} REQUIRED)
  elseif(found_by MATCHES "^cmake:([^:]+):(.+)$")
    string(REPLACE "," ";" components "${CMAKE_MATCH_2}")
    find_package(${CMAKE_MATCH_1} REQUIRED COMPONENTS ${components})
  else()
    message(FATAL_ERROR "cmake/dependencies.txt: ${name}, needed by ${dependency_${name}_for}, is found by "
                        "\"${found_by}\", neither pkg-config:MODULE nor cmake:PACKAGE")
  endif()
endforeach()

# Debian ships stb's image reader and writer compiled as libstb; where stb is headers only (the
# Windows libraries of scripts/windows-deps.sh) the build compiles them once itself.
if(NOT VCPKG_TOOLCHAIN AND NOT stb_LIBRARIES)
  add_library(parvendo_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_implementation.c)
  target_include_directories(parvendo_stb PRIVATE ${stb_INCLUDE_DIRS})
  target_link_libraries(PkgConfig::stb INTERFACE parvendo_stb)
endif()

if(NOT WIN32)
  find_package(Iconv REQUIRED)
endif()
find_package(Threads REQUIRED)
