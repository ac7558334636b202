#pragma once
// Reading every entry of a zip file into memory, within the package's limits.

#include <toolkit/package/limits.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace tessivar::package::detail {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool stored = false;  // kept uncompressed in the zip
    bool folder = false;  // a directory entry, name ending in "/"
};

// The entries of the zip at `file`, in zip order. Throws PackageError when the file is missing,
// not a zip, encrypted or broken, or breaks one of `limits`.
std::vector<ZipEntry> read_zip_entries(const std::filesystem::path& file, const Limits& limits);

}  // namespace tessivar::package::detail
