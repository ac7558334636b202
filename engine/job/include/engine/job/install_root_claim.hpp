#pragma once
// One job per install root at a time: a job holds the root's lock file for its whole length (the
// system lets go of it when the job's process ends, however it ends), and on taking it removes
// what jobs that died midway left behind.

#include <toolkit/platform/file_lock.hpp>

#include <filesystem>
#include <optional>
#include <string_view>

namespace morlain {

// The lock file in the install root; it stays there between jobs.
inline constexpr std::u8string_view install_root_lock_name = u8".parvendo.lock";

struct InstallRootClaim {
    // None when the root takes no lock file, as when it cannot be made; the job's own writes then
    // say what is wrong with the root.
    std::optional<tessivar::FileLock> lock;
};

// Claims `root` for one job, making it when it does not exist yet, then removes the abandoned temporary files of the report and of the
// failure list in the root and the abandoned staged files in its patent folders; none when another
// job holds the root.
std::optional<InstallRootClaim> claim_install_root(const std::filesystem::path& root);

// Removes from `folder` the abandoned temporary files of a report and of its failure list, as
// claim_install_root does in the root: for a report folder of its own, once the job holds the root.
void remove_abandoned_report_temporaries(const std::filesystem::path& folder);

}  // namespace morlain
