#pragma once
// The job's collection folder of specification PDFs, beside the patents' own folders.

#include <filesystem>

namespace morlain {

// Copies `saved`, a PDF in a patent's folder, into the install root's collection folder under
// its own name, making the folder when it is missing; a copy that fails leaves the collection
// without it and the job goes on.
void collect_specification(const std::filesystem::path& install_root, const std::filesystem::path& saved);

}  // namespace morlain
