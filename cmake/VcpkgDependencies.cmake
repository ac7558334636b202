# How vcpkg's packages (vcpkg.json) make the libraries that cmake/dependencies.txt finds by
# pkg-config elsewhere, so that the CMakeLists.txt files link the same names on every system:
#   deps_from_vcpkg_<name>()  makes deps::<name> (the function's name with each character that
#                             cannot be in a C name, as in cpp-httplib, made `_`);
#                             cmake/Dependencies.cmake calls it for each such library the build needs
# Each vcpkg package brings its own CMake package; where it brings none, or its target lacks the
# folder the sources include from, the header and the library are found directly.

# deps::<name> standing for the libraries `links`, with the headers of `header` (found in the
# include folder, or in its subfolder `suffix`) in view.
function(vcpkg_interface_target name header suffix)
  string(MAKE_C_IDENTIFIER "deps_${name}_include_dir" include_dir)
  find_path(${include_dir} NAMES ${header} PATH_SUFFIXES ${suffix} REQUIRED)
  add_library(deps::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(deps::${name} INTERFACE ${${include_dir}})
  target_link_libraries(deps::${name} INTERFACE ${ARGN})
endfunction()

function(deps_from_vcpkg_libcurl)
  find_package(CURL CONFIG REQUIRED)
  vcpkg_interface_target(libcurl curl/curl.h "" CURL::libcurl)
endfunction()

function(deps_from_vcpkg_gumbo)
  find_package(unofficial-gumbo CONFIG REQUIRED)
  vcpkg_interface_target(gumbo gumbo.h "" unofficial::gumbo::gumbo)
endfunction()

function(deps_from_vcpkg_uchardet)
  find_package(uchardet CONFIG REQUIRED)
  vcpkg_interface_target(uchardet uchardet.h uchardet uchardet::libuchardet)
endfunction()

function(deps_from_vcpkg_pugixml)
  find_package(pugixml CONFIG REQUIRED)
  vcpkg_interface_target(pugixml pugixml.hpp "" pugixml::pugixml)
endfunction()

function(deps_from_vcpkg_libzip)
  find_package(libzip CONFIG REQUIRED)
  vcpkg_interface_target(libzip zip.h "" libzip::zip)
endfunction()

# libxlsxwriter installs no CMake package.
function(deps_from_vcpkg_xlsxwriter)
  find_library(deps_xlsxwriter_library NAMES xlsxwriter REQUIRED)
  vcpkg_interface_target(xlsxwriter xlsxwriter.h "" ${deps_xlsxwriter_library})
endfunction()

# stb is headers only there, so the build compiles its image reader and writer once itself
# (Debian ships them compiled as libstb).
function(deps_from_vcpkg_stb)
  find_path(deps_stb_include_dir NAMES stb_image.h PATH_SUFFIXES stb REQUIRED)
  add_library(parvendo_stb STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/stb_implementation.c)
  target_include_directories(parvendo_stb PUBLIC ${deps_stb_include_dir})
  add_library(deps::stb ALIAS parvendo_stb)
endfunction()

function(deps_from_vcpkg_cpp_httplib)
  find_package(httplib CONFIG REQUIRED)
  vcpkg_interface_target(cpp-httplib httplib.h "" httplib::httplib)
endfunction()
