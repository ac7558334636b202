#pragma once
// A new zip archive that libzip writes straight into the file it is to be, made exclusively, with
// no temporary file of libzip's own beside it (whose random name would start a cryptographic
// random generator on every save).

#include "zip_entries.hpp"

#include <filesystem>

namespace tessivar::package::detail {

// An empty archive to be written to `path` when it is closed: zip_close creates the file, failing
// when anything stands at `path`, writes it through a 64 KiB buffer and closes it; a close that
// fails removes what it wrote. Throws PackageError when libzip cannot make the archive.
Archive create_zip_file(const std::filesystem::path& path);

}  // namespace tessivar::package::detail
