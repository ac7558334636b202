#pragma once
// Whether a zip entry's name stays inside the folder an unzip tool extracts it into, and names
// that entry alone.

#include "faults.hpp"

#include <optional>
#include <string_view>

namespace tessivar::package::detail {

// What is wrong with the entry name `name`: it starts at the root ("/") or with a drive letter
// ("C:"), holds a "\", a "." or ".." segment, or an empty segment ("word//document.xml", which
// unzips as "word/document.xml" too). A folder entry's final "/" is no empty segment. None when
// the name is sound.
std::optional<Fault> entry_name_fault(std::string_view name);

}  // namespace tessivar::package::detail
