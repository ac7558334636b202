#pragma once
// The folder a job's report, failure list and log go to, when the start data names one: it must
// be a folder the job can write in, or the job is refused before it begins.

#include <filesystem>
#include <string>

namespace morlain {

// Why `folder` cannot take the job's report, or any new file, in the system's words; "" when it
// can. A folder that does not exist or is not a folder is named as such; otherwise a hidden probe
// file is made there and removed again, and the reason its making failed is the folder's.
std::string report_folder_problem(const std::filesystem::path& folder);

}  // namespace morlain
