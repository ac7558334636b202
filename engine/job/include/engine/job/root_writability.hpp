#pragma once
// Whether the install root takes the files of a job about to ask GPSS for its patents: checked
// before the first request, so that a root refusing files ends the job at once, rather than
// after every patent was fetched and failed at its files and the report at its save.

#include <filesystem>
#include <string>

namespace morlain {

// What the job tells when a folder of `install_root` cannot take new files,
// "無法寫入資料夾：<folder>：<why>" with the system's reason, or "" when both can: first the root
// itself, when the report goes there (`report_in_root`), then its data folder "專利數據", made when
// it does not exist yet. Each is probed as a report folder is (report_folder_problem).
std::string root_writability_problem(const std::filesystem::path& install_root, bool report_in_root);

}  // namespace morlain
