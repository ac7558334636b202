#pragma once
// What can be wrong with a package or one of its entries, and the error that
// says so in the package's message style.

#include <toolkit/package/package_error.hpp>

#include <initializer_list>
#include <string_view>

namespace tessivar::package::detail {

enum class Fault {
    file_missing,
    not_a_file,
    cannot_open,
    file_too_large,    // %1: the limit
    encrypted,
    not_zip,
    broken_zip,        // %1: libzip's reason
    too_many_entries,  // %1: the limit
    total_too_large,   // %1: the limit
    duplicate_entry,
    part_missing,
    part_encrypted,
    part_unreadable,   // %1: libzip's reason
    part_too_large,    // %1: the limit
    malformed_xml,     // %1: the offset, %2: pugixml's reason
    xml_too_deep,      // %1: the limit
    source_file_gone,  // %1: the file
    cannot_spool,      // %1: the spool file, %2: the system's reason
    name_absolute,       // the entry's name starts at the root, "/"
    name_on_drive,       // the entry's name starts with a drive letter, "C:"
    name_backslash,      // the entry's name holds "\\", which unzip tools on Windows take for a separator
    name_dot_segment,    // the entry's name holds a "." or ".." segment
    name_empty_segment,  // the entry's name holds an empty segment, "a//b"
};

// The error for `fault` of the package as a whole, its text's %1, %2, ... filled with `values`.
PackageError package_fault(Fault fault, std::initializer_list<std::string_view> values = {});

// The error for `fault` of the zip entry `entry`.
PackageError entry_fault(std::string_view entry, Fault fault, std::initializer_list<std::string_view> values = {});

}  // namespace tessivar::package::detail
