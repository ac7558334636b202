# Runs cmake/VcpkgManifestCheck.cmake on manifests that each differ from the dependency list in
# one port, made from the real manifest in WORK_DIR: every run must fail and name that port.
#   cmake -DDEPENDENCY_LIST=cmake/dependencies.txt -DVCPKG_MANIFEST=vcpkg.json -DWORK_DIR=<folder>
#         -P cmake/VcpkgManifestCheckCases.cmake
cmake_minimum_required(VERSION 3.25)

# The index of the port named `port` among the manifest's dependencies at `path...`.
function(port_index manifest port result)
  string(JSON count LENGTH "${manifest}" ${ARGN})
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON type TYPE "${manifest}" ${ARGN} ${index})
    if(type STREQUAL "STRING")
      string(JSON name GET "${manifest}" ${ARGN} ${index})
    else()
      string(JSON name GET "${manifest}" ${ARGN} ${index} name)
    endif()
    if(name STREQUAL port)
      set(${result} ${index} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${VCPKG_MANIFEST} no longer has ${port} in ${ARGN}, which a case changes")
endfunction()

# The manifest with `port` taken out of the dependencies at `path...`.
function(without_port manifest port result)
  port_index("${manifest}" ${port} index ${ARGN})
  string(JSON manifest REMOVE "${manifest}" ${ARGN} ${index})
  set(${result} "${manifest}" PARENT_SCOPE)
endfunction()

# The manifest with the port written `port_json` added to the dependencies at `path...`.
function(with_port manifest port_json result)
  string(JSON count LENGTH "${manifest}" ${ARGN})
  string(JSON manifest SET "${manifest}" ${ARGN} ${count} "${port_json}")
  set(${result} "${manifest}" PARENT_SCOPE)
endfunction()

# Each case: the port whose difference the check must name, and the changed manifest.
function(case_port_left_out manifest port_variable result)
  without_port("${manifest}" gumbo manifest dependencies)
  set(${port_variable} gumbo PARENT_SCOPE)
  set(${result} "${manifest}" PARENT_SCOPE)
endfunction()

function(case_port_the_list_lacks manifest port_variable result)
  with_port("${manifest}" "\"fmt\"" manifest dependencies)
  set(${port_variable} fmt PARENT_SCOPE)
  set(${result} "${manifest}" PARENT_SCOPE)
endfunction()

function(case_port_named_twice manifest port_variable result)
  with_port("${manifest}" "\"uchardet\"" manifest dependencies)
  set(${port_variable} uchardet PARENT_SCOPE)
  set(${result} "${manifest}" PARENT_SCOPE)
endfunction()

function(case_other_features manifest port_variable result)
  port_index("${manifest}" curl index dependencies)
  string(JSON manifest SET "${manifest}" dependencies ${index} features "[\"openssl\"]")
  set(${port_variable} curl PARENT_SCOPE)
  set(${result} "${manifest}" PARENT_SCOPE)
endfunction()

function(case_default_features_kept manifest port_variable result)
  port_index("${manifest}" qtbase index dependencies)
  string(JSON manifest REMOVE "${manifest}" dependencies ${index} default-features)
  set(${port_variable} qtbase PARENT_SCOPE)
  set(${result} "${manifest}" PARENT_SCOPE)
endfunction()

function(case_port_in_another_feature manifest port_variable result)
  without_port("${manifest}" gtest manifest features tests dependencies)
  with_port("${manifest}" "\"gtest\"" manifest features bench dependencies)
  set(${port_variable} gtest PARENT_SCOPE)
  set(${result} "${manifest}" PARENT_SCOPE)
endfunction()

if(NOT DEPENDENCY_LIST OR NOT VCPKG_MANIFEST OR NOT WORK_DIR)
  message(FATAL_ERROR "Usage: cmake -DDEPENDENCY_LIST=<list> -DVCPKG_MANIFEST=<vcpkg.json> -DWORK_DIR=<folder> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
file(READ ${VCPKG_MANIFEST} manifest)
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures "")
foreach(case port_left_out port_the_list_lacks port_named_twice other_features default_features_kept
             port_in_another_feature)
  cmake_language(CALL case_${case} "${manifest}" port changed)
  set(changed_manifest ${WORK_DIR}/${case}.json)
  file(WRITE ${changed_manifest} "${changed}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DDEPENDENCY_LIST=${DEPENDENCY_LIST} -DVCPKG_MANIFEST=${changed_manifest}
            -P ${CMAKE_CURRENT_LIST_DIR}/VcpkgManifestCheck.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(status EQUAL 0)
    list(APPEND failures "${case}: the check passed ${changed_manifest}")
  elseif(NOT output MATCHES "[ \t\n]${port}(\\[|[ ,\n])")
    list(APPEND failures "${case}: the check failed without naming ${port}:\n${output}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
