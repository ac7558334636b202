# The libraries of vcpkg.json as the targets cmake/Dependencies.cmake names, so that the
# CMakeLists.txt files link the same names on every system. Each vcpkg package brings its own
# CMake package; where it brings none, or its target lacks the folder the sources include from,
# the header and the library are found directly.

# A target named `name` that stands for the libraries `links`, with the headers of `header` (found
# in the include folder, or in its subfolder `suffix`) in view.
function(parvendo_vcpkg_library name header suffix)
  string(MAKE_C_IDENTIFIER "${name}_include_dir" include_dir)
  find_path(${include_dir} NAMES ${header} PATH_SUFFIXES ${suffix} REQUIRED)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${${include_dir}})
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

find_package(CURL CONFIG REQUIRED)
parvendo_vcpkg_library(PkgConfig::libcurl curl/curl.h "" CURL::libcurl)

find_package(unofficial-gumbo CONFIG REQUIRED)
parvendo_vcpkg_library(PkgConfig::gumbo gumbo.h "" unofficial::gumbo::gumbo)

find_package(uchardet CONFIG REQUIRED)
parvendo_vcpkg_library(PkgConfig::uchardet uchardet.h uchardet uchardet::libuchardet)

find_package(pugixml CONFIG REQUIRED)
parvendo_vcpkg_library(PkgConfig::pugixml pugixml.hpp "" pugixml::pugixml)

find_package(libzip CONFIG REQUIRED)
parvendo_vcpkg_library(PkgConfig::libzip zip.h "" libzip::zip)

# libxlsxwriter installs no CMake package.
find_library(xlsxwriter_library NAMES xlsxwriter REQUIRED)
parvendo_vcpkg_library(PkgConfig::xlsxwriter xlsxwriter.h "" ${xlsxwriter_library})

# stb is headers only there, so the build compiles its image reader and writer once itself
# (Debian ships them compiled as libstb).
find_path(stb_include_dir NAMES stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(parvendo_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_implementation.c)
target_include_directories(parvendo_stb PUBLIC ${stb_include_dir})
add_library(PkgConfig::stb ALIAS parvendo_stb)

if(PARVENDO_BUILD_TESTS)
  find_package(httplib CONFIG REQUIRED)
  parvendo_vcpkg_library(PkgConfig::cpp-httplib httplib.h "" httplib::httplib)
endif()
