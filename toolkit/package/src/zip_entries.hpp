#pragma once
// Reading every entry of a zip file into memory, within the package's limits, and opening the
// file's bytes again as an archive whose entries can be copied still compressed.

#include <toolkit/package/limits.hpp>

#include <zip.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tessivar::package::detail {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool stored = false;  // kept uncompressed in the zip
    bool folder = false;  // a directory entry, name ending in "/"
    zip_uint64_t index = 0;  // its place in the zip
};

struct ZipFile {
    std::string bytes;  // the whole file, as read
    std::vector<ZipEntry> entries;
};

struct DiscardArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, DiscardArchive>;

// The zip at `file` and its entries, in zip order. Throws PackageError when the file is missing,
// not a zip, encrypted or broken, or breaks one of `limits`.
ZipFile read_zip_entries(const std::filesystem::path& file, const Limits& limits);

// `bytes`, which must outlive the archive, opened read-only. Throws PackageError when they are
// not a zip or a broken one.
Archive open_archive(const std::string& bytes);

}  // namespace tessivar::package::detail
