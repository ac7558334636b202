#pragma once
// The job's collection folder of specification PDFs, beside the patents' own folders.

#include <filesystem>
#include <string>
#include <vector>

namespace morlain {

// Copies `saved`, a PDF in a patent's folder, into the install root's collection folder under
// its own name, making the folder when it is missing (a link at its name is removed first, never
// what it points to); a copy that fails leaves the collection without it and the job goes on.
void collect_specification(const std::filesystem::path& install_root, const std::filesystem::path& saved);

// What emptying the collection could not remove, and the system's reason.
struct CollectionLeftover {
    std::filesystem::path file;
    std::string reason;
};

// Whether something other than a folder or a link, a file of the user's, stands at the name of the
// install root's collection folder: nothing removes it, and the PDFs then stay in the patents'
// folders only.
bool collection_taken_by_file(const std::filesystem::path& install_root);

// Removes what the install root's collection folder holds, then the folder itself, so that the
// collection comes to hold the PDFs of one job only; a missing folder is empty already, a link at
// its name is removed (the link itself, never what it points to) and a file at its name stays.
// What cannot be removed stays, and is returned in folder order (the folder itself when it cannot
// be read); everything else goes all the same.
std::vector<CollectionLeftover> empty_specification_collection(const std::filesystem::path& install_root);

}  // namespace morlain
