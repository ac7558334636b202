# cmake/dependencies.txt, the one list of the packages Parvendo is built, run and tested with, read
# into variables, for cmake/Dependencies.cmake and cmake/VcpkgManifestCheck.cmake.
#   dependency_list_read(FILE)  sets dependency_names, the rows' names in the list's order, and for
#                               each name N:
#                                 dependency_N_for       what needs it, a list
#                                 dependency_N_found_by  pkg-config:MODULE, cmake:PACKAGE[:COMPONENT,...] or empty
#                                 dependency_N_vcpkg     the vcpkg port, or empty
#                                 dependency_N_debian    the Debian packages, a list
#                               A row without five columns, or a name given twice, stops CMake.
function(dependency_list_read file)
  file(STRINGS ${file} lines)
  set(names)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields field_count)
    if(NOT field_count EQUAL 5)
      message(FATAL_ERROR "${file}: a row has five columns (name, for, found by, vcpkg, debian), not this one: ${line}")
    endif()
    list(POP_FRONT fields name for found_by vcpkg debian)
    if(name IN_LIST names)
      message(FATAL_ERROR "${file} names ${name} twice")
    endif()
    list(APPEND names ${name})
    foreach(column for found_by vcpkg debian)
      set(value "${${column}}")
      if(value STREQUAL "-")
        set(value "")
      elseif(column STREQUAL "for" OR column STREQUAL "debian")
        string(REPLACE "," ";" value "${value}")
      endif()
      set(dependency_${name}_${column} "${value}" PARENT_SCOPE)
    endforeach()
  endforeach()
  set(dependency_names "${names}" PARENT_SCOPE)
endfunction()
