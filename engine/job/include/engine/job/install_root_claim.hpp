#pragma once
// One job per install root at a time: a job holds the root's lock file for its whole length (the
// system lets go of it when the job's process ends, however it ends), and on taking it removes
// what jobs that died midway left behind.

#include <toolkit/platform/file_lock.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morlain {

// The lock file in the install root; it stays there between jobs.
inline constexpr std::u8string_view install_root_lock_name = u8".parvendo.lock";

// A job's hold on its install root, or why it has none.
struct InstallRootClaim {
    // The lock the job holds; none when it is refused, and none without a refusal when the root
    // cannot be made, where no job can write and the job's own writes say what is wrong.
    std::optional<tessivar::FileLock> lock;
    // Why the job may not run, in the user's words: the root another job holds, or the lock file
    // that cannot be taken and the system's reason; "" when it may.
    std::string refusal;

    bool refused() const { return !refusal.empty(); }
};

// Claims `root` for one job, making it when it does not exist yet, then removes the abandoned
// temporary files of the report and of the failure list in the root and the abandoned staged files
// in its patent folders. Refused when another job holds the root or when its lock file cannot be
// opened or locked (a folder, a link, a file this user cannot write): a job never runs unguarded
// in a root it could write to.
InstallRootClaim claim_install_root(const std::filesystem::path& root);

// Removes from `folder` the abandoned temporary files of a report and of its failure list, as
// claim_install_root does in the root: for a report folder of its own, once the job holds the root.
void remove_abandoned_report_temporaries(const std::filesystem::path& folder);

}  // namespace morlain
