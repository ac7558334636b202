#pragma once
// Folders made read-only for tests of refused writes (POSIX: Windows keeps access rights in ACLs).

#include <filesystem>

namespace support {

// Takes the owner's right to write away from `folder` (mode r-x). True when the folder now refuses
// this user's new files; false, with the right given back, when this user writes into it anyway, as
// root does, and a test of a refused write has nothing to check.
bool make_read_only(const std::filesystem::path& folder);

}  // namespace support
