#include <engine/job/install_root_claim.hpp>

#include <engine/job/failure_list.hpp>
#include <engine/report/report.hpp>
#include <engine/store/staged_file.hpp>

#include <engine/job/progress_messages.hpp>

#include <toolkit/platform/new_file.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <string>
#include <system_error>
#include <utility>

namespace morlain {
namespace {

constexpr std::string_view report_extension = ".docx";
constexpr std::string_view failure_list_extension = ".xlsx";

bool is_report_name(std::string_view name) { return tessivar::new_file_stem(name, report_extension) == report_name; }

// "<a report's stem> 無法下載清單.xlsx", also with copy numbers after either stem.
bool is_failure_list_name(std::string_view name)
{
    const std::optional<std::string_view> stem = tessivar::new_file_stem(name, failure_list_extension);
    if (!stem || !stem->ends_with(failure_list_suffix))
        return false;
    return is_report_name(std::string(stem->substr(0, stem->size() - failure_list_suffix.size())) +
                          std::string(report_extension));
}

// A claim holding the root's lock, or refused with why. A root that does not exist yet is made
// first, so that the job that makes it holds it as well: two jobs started moments apart in a fresh
// root would both run. A root that cannot be made takes no lock: no job can write there either, so
// the job runs, and its own writes say what is wrong with the root.
InstallRootClaim lock_root(const std::filesystem::path& root)
{
    std::error_code not_made;
    std::filesystem::create_directories(root, not_made);
    if (!std::filesystem::is_directory(root, not_made))
        return {.lock = std::nullopt, .refusal = {}};
    const std::filesystem::path lock_file = root / install_root_lock_name;
    try {
        std::optional<tessivar::FileLock> lock = tessivar::FileLock::try_take(lock_file);
        if (!lock)
            return {.lock = std::nullopt,
                    .refusal = std::string(progress::root_in_use_prefix) + tessivar::utf8_of(root) +
                               std::string(progress::root_in_use_suffix)};
        return {.lock = std::move(lock), .refusal = {}};
    } catch (const std::system_error& error) {
        return {.lock = std::nullopt,
                .refusal = std::string(progress::root_lock_failed_prefix) + tessivar::utf8_of(lock_file) +
                           std::string(progress::root_lock_failed_separator) + error.code().message()};
    }
}

}  // namespace

InstallRootClaim claim_install_root(const std::filesystem::path& root)
{
    InstallRootClaim claim = lock_root(root);
    if (!claim.lock)
        return claim;
    remove_abandoned_report_temporaries(root);
    remove_abandoned_staged_files(root);
    return claim;
}

void remove_abandoned_report_temporaries(const std::filesystem::path& folder)
{
    tessivar::remove_abandoned_temporaries(
        folder, [](std::string_view target) { return is_report_name(target) || is_failure_list_name(target); });
}

}  // namespace morlain
